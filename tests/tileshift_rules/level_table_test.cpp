/*
 * Checks the level names, grid sizes, swap distances, tap rule and camera sizes against fixed
 * values, with no engine running. The limits in the tap cases are the same 2.0 and 1.5 that the
 * swap distances give for 3 x 3 and 4 x 4, so those two tests change together.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "tileshift/rules/board_view.h"
#include "tileshift/rules/level_table.h"
#include "tileshift/rules/tap_rule.h"

using Tileshift::LevelTable;

TEST(LevelTable, TwelvePicturesInAlphabeticalOrderOfTheirNames) {
    for (int level = 1; level <= LevelTable::kLevels; ++level) {
        const std::string key = LevelTable::ImageName(level), name = LevelTable::DisplayName(level);
        ASSERT_FALSE(key.empty()) << level;
        ASSERT_FALSE(name.empty()) << level;
        // The key is the name in lower case with underscores for the blanks.
        std::string expected;
        // The cast matters because tolower is undefined for negative char values.
        for (char ch : name) expected += ch == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(key, expected) << level;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        EXPECT_EQ(LevelTable::PicturePath(level), "tileshift/pictures/" + key + ".svg");
        if (level > 1) {
            // Strictly less, so two levels with the same name fail as well.
            EXPECT_LT(LevelTable::DisplayName(level - 1), name);
        }
    }
    // Level 13 must be empty here while the loop above wants names up to kLevels, so adding a
    // picture means changing this list too.
    for (int outside : {-1, 0, 13, 100}) {
        EXPECT_EQ(LevelTable::ImageName(outside), "") << outside;
        EXPECT_EQ(LevelTable::DisplayName(outside), "") << outside;
        EXPECT_EQ(LevelTable::PicturePath(outside), "") << outside;
    }
}

TEST(LevelTable, GridsAndSwapDistances) {
    struct Grid {
        int level, index;
    };
    for (const Grid& g : {Grid{1, 0}, Grid{5, 0}, Grid{6, 1}, Grid{12, 1}, Grid{13, 0}, Grid{0, 0}, Grid{-3, 0}})
        EXPECT_EQ(LevelTable::GridIndex(g.level), g.index) << g.level;
    EXPECT_EQ(LevelTable::CellsPerRow(0), 3);
    EXPECT_EQ(LevelTable::CellsPerRow(1), 4);
    EXPECT_FLOAT_EQ(LevelTable::SwapDistance(3), 2.0f);
    EXPECT_FLOAT_EQ(LevelTable::SwapDistance(4), 1.5f);
    // No distance is below -1, so nothing can slide on such a grid; the tap cases for sizes 5 and
    // 2 expect the same.
    for (int other : {0, 2, 5}) EXPECT_FLOAT_EQ(LevelTable::SwapDistance(other), -1.0f) << other;
}

TEST(TapRule, OnlyCentresNearerThanTheSwapDistanceSlide) {
    struct Case {
        float dx, dy;
        int gridSize;
        bool slides;
    };
    // The limit itself is excluded. Diagonal neighbours fail by their true distance: 1.9 both ways
    // is about 2.69, over 2.0, and 1.42 both ways about 2.01, over 1.5.
    for (const Case& c : {Case{1.9f, 0, 3, true}, Case{0, -1.99f, 3, true}, Case{2.0f, 0, 3, false}, Case{1.9f, 1.9f, 3, false},
                          Case{1.42f, 0, 4, true}, Case{0, 1.49f, 4, true}, Case{1.5f, 0, 4, false}, Case{1.42f, 1.42f, 4, false},
                          Case{2.84f, 0, 4, false}, Case{0.1f, 0, 5, false}, Case{0, 0, 2, false}})
        EXPECT_EQ(Tileshift::TapRule::CanSlide(0.5f, -0.25f, 0.5f + c.dx, -0.25f + c.dy, c.gridSize), c.slides)
            << c.dx << "," << c.dy << " on " << c.gridSize;
}

TEST(BoardView, CameraSizeFollowsTheScreensShape) {
    struct Case {
        float aspect, size;
    };
    // 4:3, 3:2 (still the square rule), 16:9, 19.5:9 and 21:9.
    for (const Case& c : {Case{4 / 3.0f, 4.8f}, Case{1.5f, 5.4f}, Case{16 / 9.0f, 5.6f}, Case{19.5f / 9, 6.825f}, Case{21 / 9.0f, 7.35f}})
        EXPECT_NEAR(Tileshift::BoardView::OrthographicSize(c.aspect), c.size, 1e-4f) << c.aspect;
}
