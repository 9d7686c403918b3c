// An output wider than the followed shapes (a landscape window) shows the frame between bars: the
// bars show the screen's backdrop, as the frame does, and nothing else is drawn into them.
#include <gtest/gtest.h>

#include "video_test_support.h"

using namespace engine;
using namespace videotest;

namespace {

TEST(BarsBackdropTest, TheBarsOfAWideOutputShowTheBackdropAndNothingElse) {
    StartSdl();
    MakeContent("BarsBackdropTest");
    std::string error;
    auto r = SdlRenderer::CreateOffscreen(1920, 1080, error);
    ASSERT_TRUE(r) << error;
    ReferenceFrame::SetHeight(ReferenceFrame::kMinHeight);  // the squattest shape followed, 3:4
    const Rect area = r->OutputArea();
    ASSERT_GT(area.x, 100) << "a frame between bars";
    const int left = static_cast<int>(area.x) / 2, right = static_cast<int>(area.x + area.w) + static_cast<int>(area.x) / 2;
    const int middle = 540;

    DrawList list;
    list.background = Color::FromBytes(20, 40, 60);
    // A backdrop, red on its left half and blue on its right, and a fill that reaches past the frame.
    DrawCommand backdrop = Image("sprites/halves.svg", {-900, 0, 2880, 1440});
    backdrop.backdrop = true;
    list.commands = {backdrop, Fill({-500, 600, 2080, 100}, Color::FromBytes(0, 255, 0))};
    r->Draw(list);
    Frame f = Read(*r);
    // Shaded, so the frame stands out.
    const int shaded = static_cast<int>(255 * kBarsShade);
    EXPECT_NEAR(f.Rgb(left, middle)[0], shaded, 2) << "the left bar shows the backdrop's left";
    EXPECT_EQ(f.Rgb(left, middle)[2], 0);
    EXPECT_NEAR(f.Rgb(right, middle)[2], shaded, 2) << "the right bar shows its right";
    EXPECT_EQ(f.Rgb(right, middle)[0], 0);
    EXPECT_EQ(f.Rgb(static_cast<int>(area.x + area.w / 4), 100), (std::array<int, 3>{255, 0, 0})) << "the frame shows it as it is";
    const int band = static_cast<int>(area.y + 650 * r->Scale());
    EXPECT_NE(f.Rgb(left, band)[1], 255) << "the fill stays inside the frame";
    EXPECT_EQ(f.Rgb(middle + 420, band), (std::array<int, 3>{0, 255, 0}));

    // A frame without a backdrop leaves the bars black; the same frame again keeps them.
    list.commands = {Fill({0, 0, 1080, 1440}, Color::FromBytes(200, 200, 200))};
    for (int i = 0; i < 2; ++i) {
        r->Draw(list);
        f = Read(*r);
        EXPECT_EQ(f.Rgb(left, middle), (std::array<int, 3>{0, 0, 0}));
        EXPECT_EQ(f.Rgb(right, middle), (std::array<int, 3>{0, 0, 0}));
    }
    ReferenceFrame::SetHeight(ReferenceFrame::kDesignHeight);
}

}  // namespace
