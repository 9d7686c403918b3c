// What a frame changes, for backends that draw again only there.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/video/draw_list_diff.h"
#include "platform/video/reference_frame.h"

namespace {
using engine::DrawCommand;
using engine::DrawList;
using engine::DrawListDiff;
using engine::Rect;

DrawCommand Picture(Rect r, const char* image = "a.svg") {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Image;
    c.dest = r;
    c.image = image;
    return c;
}

DrawCommand Label(Rect r, const char* text) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.dest = r;
    c.text = text;
    c.font = "f.ttf";
    // The heights expected in the reach test below are worked out from this size.
    c.fontSize = 40;
    return c;
}

DrawList List(std::vector<DrawCommand> commands) {
    DrawList l;
    l.commands = std::move(commands);
    return l;
}

TEST(DrawListDiff, SameListsChangeNothingWhicheverObjectsTheyCameFrom) {
    DrawList a = List({Picture({0, 0, 1080, 1920}, "bg.svg"), Picture({100, 100, 50, 50}), Label({0, 10, 1080, 60}, "Hi")});
    DrawList b = a;
    int other = 0;
    // Any address that differs from the one in a will do. The comparison has to leave the source
    // out, or the same picture coming from another object would count as a change.
    b.commands[1].source = reinterpret_cast<const engine::Object*>(&other);
    auto d = DrawListDiff::Compare(a, b);
    EXPECT_TRUE(d.nothing);
    EXPECT_FALSE(d.everything);
}

TEST(DrawListDiff, AMovedPictureChangesWhereItWasAndWhereItIs) {
    DrawList a = List({Picture({0, 0, 1080, 1920}, "bg.svg"), Picture({100, 100, 50, 50}), Picture({600, 600, 10, 10})});
    DrawList b = a;
    // The old box spans 100 to 150 both ways, the new one 130 to 180 across and 160 to 210 down.
    // Together they span 100 to 180 and 100 to 210, and a pixel on each side gives 99, 99, 82,
    // 112. The backdrop and the far picture did not change and add nothing.
    b.commands[1].dest = {130, 160, 50, 50};
    auto d = DrawListDiff::Compare(a, b);
    EXPECT_FALSE(d.nothing);
    EXPECT_FALSE(d.everything);
    // Both places, and a pixel around them for smoothing.
    EXPECT_EQ(d.area, (Rect{99, 99, 82, 112}));
}

TEST(DrawListDiff, EachKindOfChangeIsSeen) {
    DrawList a = List({Picture({10, 10, 50, 50}), Label({0, 300, 1080, 60}, "Steps 1")});
    struct Case {
        const char* what;
        void (*change)(DrawList&);
    };
    const Case cases[] = {
        {"tint", [](DrawList& l) { l.commands[0].color.a = 0.5f; }},
        {"picture", [](DrawList& l) { l.commands[0].image = "b.svg"; }},
        {"fill", [](DrawList& l) { l.commands[0].fill = 0.5f; }},
        {"turn", [](DrawList& l) { l.commands[0].rotation = 10; }},
        {"mirror", [](DrawList& l) { l.commands[0].flipX = true; }},
        {"text", [](DrawList& l) { l.commands[1].text = "Steps 2"; }},
        {"outline", [](DrawList& l) { l.commands[1].outlineWidth = 3; }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one change cannot hide behind another.
        DrawList b = a;
        c.change(b);
        auto d = DrawListDiff::Compare(a, b);
        EXPECT_FALSE(d.nothing) << c.what;
        // A changed property still leaves the commands matched one to one, so the change stays a
        // partial one.
        EXPECT_FALSE(d.everything) << c.what;
    }
}

TEST(DrawListDiff, ListsThatCannotBeMatchedRedrawEverything) {
    DrawList a = List({Picture({10, 10, 50, 50})});
    DrawList longer = List({Picture({10, 10, 50, 50}), Picture({0, 0, 5, 5})});
    DrawList otherBackground = a;
    otherBackground.background = engine::Color::White();
    // The command the two lists share is identical here; the different length alone is enough, as
    // is the different background in the next check.
    EXPECT_TRUE(DrawListDiff::Compare(a, longer).everything);
    EXPECT_TRUE(DrawListDiff::Compare(a, otherBackground).everything);
}

TEST(DrawListDiff, ReachCoversTurnsOutlinesAndSpillingText) {
    // A square turned 45 degrees reaches out to half its diagonal from the centre.
    DrawCommand turned = Picture({100, 100, 100, 100});
    // Half the diagonal of a 100 px square is 50 * 1.414 = 70.7 px, against 50 px unturned,
    // measured from the centre at 150.
    turned.rotation = 45;
    Rect r = DrawListDiff::Reach(turned);
    EXPECT_LE(r.x, 150 - 70.7f);
    EXPECT_GE(r.x + r.w, 150 + 70.7f);
    // Text may be wider than its box and taller with more lines: the whole width, every line.
    DrawCommand text = Label({400, 500, 100, 40}, "a much longer line than the box\nand a second");
    text.outlineWidth = 4;
    r = DrawListDiff::Reach(text);
    // The full width of 1080 and the outline's 4 px on both sides give -4 to 1084, although the
    // box itself is only 100 wide.
    EXPECT_LE(r.x, -4);
    EXPECT_GE(r.x + r.w, 1084);
    // The box's centre is at 500 + 20 = 520. Two lines at 48 px each reach 48 px above and below
    // it, and the outline adds 4, so the area must span at least 468 to 572.
    EXPECT_LE(r.y, 520 - 48 - 4);
    EXPECT_GE(r.y + r.h, 520 + 48 + 4);
}

TEST(DrawListDiff, ATimerTickDuringASlideChangesTwoSeparateAreas) {
    // A play screen: the backdrop, a tile sliding on the board, the timer's text at the top.
    DrawCommand timer = Label({390, 60, 300, 80}, "0:07");
    DrawList a = List({Picture({0, 0, 1080, 1920}, "bg.svg"), Picture({140, 1200, 260, 260}, "tile.svg"), timer});
    DrawList b = a;
    b.commands[1].dest.x += 40;
    b.commands[2].text = "0:08";
    auto d = DrawListDiff::Compare(a, b);
    ASSERT_FALSE(d.nothing);
    ASSERT_FALSE(d.everything);
    ASSERT_EQ(d.areas.size(), 2u);
    // One area holds the tile's old and new places, the other the timer; neither spans the gap.
    const Rect tile = d.areas[0].y > 1000 ? d.areas[0] : d.areas[1];
    const Rect text = d.areas[0].y > 1000 ? d.areas[1] : d.areas[0];
    EXPECT_EQ(tile, (Rect{139, 1199, 302, 262}));
    EXPECT_LE(text.y + text.h, 200);
    EXPECT_GE(text.y, 0);
    // The tick is the width of its digits, not the screen's.
    EXPECT_GE(text.x, 300);
    EXPECT_LE(text.x + text.w, 780);
    EXPECT_GT(text.x + text.w, 690);
    // Together they are much less than the box around both.
    const float both = (text.w * text.h) + (tile.w * tile.h);
    EXPECT_LT(both * 3, d.area.w * d.area.h);
}

TEST(DrawListDiff, ChangesThatTouchBecomeOneAreaAndManyStayFew) {
    // Two neighbouring tiles moving: one area around both.
    DrawList a = List({Picture({100, 100, 100, 100}), Picture({200, 100, 100, 100})});
    DrawList b = a;
    b.commands[0].color.a = 0.5f;
    b.commands[1].color.a = 0.5f;
    auto d = DrawListDiff::Compare(a, b);
    ASSERT_EQ(d.areas.size(), 1u);
    EXPECT_EQ(d.areas[0], (Rect{99, 99, 202, 102}));
    // Twenty far-apart changes are kept to a few areas that still cover each of them.
    std::vector<DrawCommand> many;
    for (int i = 0; i < 20; ++i) many.push_back(Picture({float(i % 4) * 270, float(i / 4) * 380, 20, 20}));
    DrawList c = List(many), e = c;
    for (auto& cmd : e.commands) cmd.image = "b.svg";
    d = DrawListDiff::Compare(c, e);
    EXPECT_LE(d.areas.size(), DrawListDiff::kMaxAreas);
    for (const auto& cmd : e.commands) {
        const Rect r = DrawListDiff::Reach(cmd);
        bool covered = false;
        for (const Rect& area : d.areas)
            covered = covered || (area.x <= r.x && area.y <= r.y && area.x + area.w >= r.x + r.w && area.y + area.h >= r.y + r.h);
        EXPECT_TRUE(covered) << r.x << "," << r.y;
    }
}

TEST(DrawListDiff, TextReachFollowsItsAlignment) {
    struct Case {
        engine::HAlign align;
        float left, right;  // bounds the reach must stay within and reach
    };
    // A 5-letter line at 40 px is at most 200 wide, in a box of 100 from x = 500.
    const Case cases[] = {
        {engine::HAlign::Left, 500, 700},
        {engine::HAlign::Right, 400, 600},
        {engine::HAlign::Center, 450, 650},
    };
    for (const auto& c : cases) {
        DrawCommand t = Label({500, 500, 100, 40}, "Hello");
        t.hAlign = c.align;
        const Rect r = DrawListDiff::Reach(t);
        EXPECT_LE(r.x, c.left) << static_cast<int>(c.align);
        EXPECT_GE(r.x + r.w, c.right) << static_cast<int>(c.align);
        EXPECT_GT(r.x, c.left - 20) << static_cast<int>(c.align);
        EXPECT_LT(r.x + r.w, c.right + 20) << static_cast<int>(c.align);
    }
}

TEST(DrawListDiff, PixelAreasAreCutToTheFrameAndDroppedOutsideIt) {
    using Box = DrawListDiff::PixelBox;
    // A landscape phone (844 x 390 at 3x): the portrait frame sits in the middle of the canvas, with
    // black bars left and right of it.
    engine::ReferenceFrame::SetHeight(1440);
    const float W = 2532, H = 1170, scale = H / 1440, offsetX = std::round((W - 1080 * scale) / 2);
    const float right = offsetX + 1080 * scale;
    // Inside: whole pixels around it.
    Box in = DrawListDiff::ToPixels({100, 100, 50, 50}, scale, offsetX, 0, W, H);
    EXPECT_EQ(in, (Box{std::floor(offsetX + 100 * scale), std::floor(100 * scale),
                       std::ceil(offsetX + 150 * scale) - std::floor(offsetX + 100 * scale),
                       std::ceil(150 * scale) - std::floor(100 * scale)}));
    // Wholly right of the frame (something that flew off after a win): nothing, never a negative width.
    EXPECT_TRUE(DrawListDiff::ToPixels({1200, 300, 400, 200}, scale, offsetX, 0, W, H).Empty());
    EXPECT_TRUE(DrawListDiff::ToPixels({-600, 300, 400, 200}, scale, offsetX, 0, W, H).Empty());
    EXPECT_TRUE(DrawListDiff::ToPixels({100, 1500, 400, 200}, scale, offsetX, 0, W, H).Empty());
    // Across the edge: cut at the frame, not at the canvas.
    Box across = DrawListDiff::ToPixels({1000, 300, 400, 200}, scale, offsetX, 0, W, H);
    EXPECT_FALSE(across.Empty());
    EXPECT_EQ(across.x + across.w, right);
    Box wide = DrawListDiff::ToPixels({-50, -50, 1200, 1600}, scale, offsetX, 0, W, H);
    EXPECT_EQ(wide, (Box{offsetX, 0, right - offsetX, H}));
    engine::ReferenceFrame::SetHeight(1920);
}

}  // namespace
