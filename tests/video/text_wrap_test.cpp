/*
 * Draws the same string with and without wrapping on an offscreen renderer and compares where the
 * pixels land, so nothing depends on exact glyph shapes. Draw renders one command over a plain
 * background, and InkOf reduces the frame to the bounding box of the pixels that differ from it. A
 * long text must become a taller stack inside its rectangle, while a single word must keep its
 * left and bottom edges.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "video_test_support.h"

using namespace engine;
using namespace videotest;

namespace {

// The rows and columns of a frame that differ from its top-left pixel (the background).
struct Ink {
    // The box starts inverted, so the first differing pixel sets all four edges. A blank frame
    // leaves maxX at -1, which the test rules out before it compares the wrapped edges.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

Ink InkOf(const Frame& f) {
    Ink ink;
    const auto bg = f.Rgb(0, 0);
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.Rgb(x, y) != bg) {
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

Frame Draw(SdlRenderer& r, const DrawCommand& c) {
    DrawList list;
    list.background = Color::FromBytes(20, 40, 60);
    list.commands = {c};
    r.Draw(list);
    return Read(r);
}

}  // namespace

TEST(TextWrapTest, WrappedTextBreaksBetweenWordsAtItsRectanglesWidth) {
    StartSdl();
    MakeContent("TextWrapTest");
    std::string error;
    auto r = SdlRenderer::CreateOffscreen(1080, 1920, error);
    ASSERT_TRUE(r) << error;
    const Rect box{340, 200, 400, 900};
    auto text = Text("honey bees fly straight on over the comb", box, 50);
    const Ink oneLine = InkOf(Draw(*r, text));
    text.wrap = true;
    const Ink wrapped = InkOf(Draw(*r, text));
    ASSERT_GE(wrapped.maxX, 0);
    EXPECT_GE(wrapped.minX, box.x);
    EXPECT_LE(wrapped.maxX, box.x + box.w) << "every line fits the width";
    EXPECT_GT(wrapped.maxY - wrapped.minY, 3 * (oneLine.maxY - oneLine.minY)) << "several lines, stacked";
    // A short text is left as it is.
    auto shortText = Text("honey", box, 50);
    const Ink plain = InkOf(Draw(*r, shortText));
    shortText.wrap = true;
    const Ink same = InkOf(Draw(*r, shortText));
    EXPECT_EQ(plain.minX, same.minX);
    EXPECT_EQ(plain.maxY, same.maxY);
}
