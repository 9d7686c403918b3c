#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "video_test_support.h"

using namespace engine;
using namespace videotest;

namespace {

struct Difference {
    int largest = 0;  // largest per-channel difference anywhere
    int pixels = 0;   // pixels with any channel off by more than the tolerance
};

Difference Compare(const Frame& a, const Frame& b, int tolerance) {
    Difference d;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        d.largest = std::max(d.largest, worst);
        d.pixels += worst > tolerance;
    }
    return d;
}

// The same list drawn by our own compositor and by SDL's software renderer.
std::pair<Frame, Frame> BothWays(int w, int h, const DrawList& list) {
    std::string error;
    auto r = SdlRenderer::CreateOffscreen(w, h, error);
    EXPECT_TRUE(r && r->ComposesDirectly()) << error;
    // Drawn twice so images at rest get their exact rasters on both paths.
    r->Draw(list);
    r->Draw(list);
    Frame fast = Read(*r);
    r->SetComposeDirectly(false);
    EXPECT_FALSE(r->ComposesDirectly());
    r->Draw(list);
    r->Draw(list);
    return {fast, Read(*r)};
}

class ComposeAgreementTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartSdl();
        // Our compositor samples the nearest pixel; a windowed renderer made earlier in this process
        // may have switched SDL's texture scaling to linear.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        MakeContent(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
};

TEST_F(ComposeAgreementTest, StraightDrawingMatchesSdlAtEverySize) {
    DrawList list;
    list.background = Color::FromBytes(20, 40, 60);
    auto bar = Image("sprites/halves.svg", {100, 1200, 800, 100});
    bar.fill = 0.37f;
    auto outlined = Text("Score 120", {0, 1400, 1080, 200}, 90);
    outlined.outline = Color::FromBytes(200, 0, 0);
    outlined.outlineWidth = 4;
    auto faded = Text("faded", {0, 1600, 1080, 200}, 70);
    faded.color = Color(1, 1, 0, 0.5f);
    list.commands = {Fill({50, 50, 980, 400}, Color::FromBytes(255, 128, 0)),
                     Fill({100.5f, 100.25f, 300.7f, 200.2f}, Color(1, 1, 1, 0.5f)),
                     Image("sprites/white.svg", {500, 100, 200, 100}, Color::FromBytes(0, 255, 0)),
                     Image("sprites/white.svg", {700, 150, 150, 150}, Color(1, 0, 1, 0.4f)),
                     Image("sprites/halves.svg", {-60, 500, 300, 150}),        // over the left edge
                     Image("sprites/halves.svg", {900, 1850, 300, 150}),       // over the bottom right corner
                     Image("sprites/halves.svg", {300.6f, 700.3f, 333.3f, 97.5f}),  // fractional place and size
                     bar,
                     outlined,
                     faded};
    // 1080 x 1920 draws 1:1; the others scale, and 1000 x 1000 letterboxes too. Where a scaled
    // image is cut by the letterbox, SDL re-fits its sampling to the cut part, which may move the
    // seam inside it by a column: at most one column of that image (78 pixels tall) may differ.
    struct Case {
        int w, h, allowed;
    };
    for (auto c : {Case{1080, 1920, 0}, Case{540, 960, 0}, Case{1000, 1000, 78}}) {
        auto [fast, sdl] = BothWays(c.w, c.h, list);
        ASSERT_EQ(fast.rgba.size(), sdl.rgba.size());
        auto d = Compare(fast, sdl, 3);
        EXPECT_LE(d.pixels, c.allowed) << c.w << "x" << c.h << ", largest difference " << d.largest;
    }
}

TEST_F(ComposeAgreementTest, FlippedAndTurnedImagesMatchSdlBarTheirEdges) {
    DrawList list;
    list.background = Color::FromBytes(20, 40, 60);
    struct Turn {
        float rotation;
        bool flip;
    };
    const Turn turns[] = {{0, true}, {90, false}, {180, true}, {15, false}, {-30, true}};
    float y = 50;
    for (auto t : turns) {
        auto img = Image("sprites/halves.svg", {300, y, 300, 200});
        img.rotation = t.rotation;
        img.flipX = t.flip;
        list.commands.push_back(img);
        y += 370;
    }
    auto turnedText = Text("Turned", {600, 800, 400, 200}, 60);
    turnedText.rotation = 90;
    list.commands.push_back(turnedText);
    auto [fast, sdl] = BothWays(1080, 1920, list);
    auto d = Compare(fast, sdl, 3);
    // Nearest-pixel sampling of a turned edge may land one pixel either way; the perimeters here
    // come to about 7000 pixels, so anything beyond that is a real difference.
    EXPECT_LT(d.pixels, 3000) << "largest difference " << d.largest;
    // And the pictures themselves agree: the centre of each image is the same colour.
    y = 50;
    for (auto t : turns) {
        for (int dx : {-60, 60})
            EXPECT_EQ(fast.Rgb(450 + dx, static_cast<int>(y) + 100), sdl.Rgb(450 + dx, static_cast<int>(y) + 100))
                << t.rotation << " " << t.flip << " " << dx;
        y += 370;
    }
}

TEST_F(ComposeAgreementTest, PiecesOfAPictureShowTheirOwnPartOnBothPaths) {
    // Four quarters of four colours, cut into its four pieces and drawn in the wrong corners, with
    // one piece of a 3 x 3 cut and one at a fractional size.
    WriteFile(Content::Dir() / "sprites/quarters.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">)"
              R"(<rect x="0" y="0" width="30" height="30" fill="#ff0000"/><rect x="30" y="0" width="30" height="30" fill="#00ff00"/>)"
              R"(<rect x="0" y="30" width="30" height="30" fill="#0000ff"/><rect x="30" y="30" width="30" height="30" fill="#ffff00"/></svg>)");
    struct Piece {
        Region region;
        Rect dest;
        std::array<int, 3> colour;
    };
    const Piece pieces[] = {{{0.5f, 0.5f, 0.5f, 0.5f}, {100, 100, 300, 300}, {255, 255, 0}},
                            {{0, 0.5f, 0.5f, 0.5f}, {500, 100, 300, 300}, {0, 0, 255}},
                            {{0.5f, 0, 0.5f, 0.5f}, {100, 500, 300, 300}, {0, 255, 0}},
                            {{0, 0, 0.5f, 0.5f}, {500, 500, 300, 300}, {255, 0, 0}},
                            {{2 / 3.0f, 0, 1 / 3.0f, 1 / 3.0f}, {100, 900, 250, 250}, {0, 255, 0}},
                            {{0, 0.5f, 0.5f, 0.5f}, {500.4f, 900.6f, 243.3f, 243.3f}, {0, 0, 255}}};
    DrawList list;
    list.background = Color::FromBytes(20, 40, 60);
    for (const auto& p : pieces) {
        auto img = Image("sprites/quarters.svg", p.dest);
        img.region = p.region;
        list.commands.push_back(img);
    }
    auto [fast, sdl] = BothWays(1080, 1920, list);
    auto d = Compare(fast, sdl, 3);
    EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
    for (const auto& p : pieces) {
        // Inside, a few pixels from each edge: only the piece's own colour.
        for (float fx : {0.05f, 0.5f, 0.95f})
            for (float fy : {0.05f, 0.5f, 0.95f}) {
                const int x = static_cast<int>(p.dest.x + p.dest.w * fx), y = static_cast<int>(p.dest.y + p.dest.h * fy);
                EXPECT_EQ(fast.Rgb(x, y), p.colour) << p.dest.x << "," << p.dest.y << " at " << fx << "," << fy;
                EXPECT_EQ(sdl.Rgb(x, y), p.colour) << p.dest.x << "," << p.dest.y << " at " << fx << "," << fy;
            }
    }
}

}  // namespace
