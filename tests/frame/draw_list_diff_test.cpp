// What a frame changes, for backends that draw again only there.
#include <gtest/gtest.h>

#include "platform/video/draw_list_diff.h"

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

}  // namespace
