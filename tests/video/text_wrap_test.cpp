/*
 * Draws one text with and without wrapping through an offscreen renderer and compares the bounding
 * boxes of the pixels that differ from the background. The checks rest on those boxes alone, so no
 * reference picture is needed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "video_test_support.h"

using namespace engine;
using namespace videotest;

namespace {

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
    // An empty frame leaves maxX at -1, which would pass the upper bound check below, so the test
    // first makes sure that something was drawn.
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
