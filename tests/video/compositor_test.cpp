#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/video/compositor.h"
#include "platform/video/raster.h"

using namespace engine;

namespace {

std::shared_ptr<const Raster> Solid(std::uint32_t argb) {
    const std::vector<std::uint32_t> pixels(16, argb);
    return std::make_shared<const Raster>(Raster::FromStraight(pixels.data(), 4, 4, 4));
}

// Between frames the compositor holds no picture: one the caller lets go of is freed at once (a
// screen that is gone makes room for the next). Another picture in its place, of the same size, is
// still told apart and drawn.
TEST(CompositorTest, HoldsNoPictureBetweenFramesAndTellsAPictureInTheSamePlaceApart) {
    std::vector<std::uint32_t> buffer(8 * 8);
    Compositor out(buffer.data(), 8, 8, 8);
    auto frame = [&](std::shared_ptr<const Raster> picture) {
        out.Fill(0, 0, 8, 8, 0, 0, 0, 255, false);
        out.Draw(std::move(picture), 4, 2, 2, 4, 4, {});
        out.Finish();
    };
    auto red = Solid(0xffff0000u);
    std::weak_ptr<const Raster> held = red;
    frame(std::move(red));
    EXPECT_EQ(buffer[3 * 8 + 3], 0xffff0000u);
    EXPECT_TRUE(held.expired());
    frame(Solid(0xff0000ffu));
    EXPECT_FALSE(out.Damage().empty());
    EXPECT_EQ(buffer[3 * 8 + 3], 0xff0000ffu);
    // The same picture again: nothing to draw.
    auto blue = Solid(0xff00ff00u);
    frame(blue);
    frame(blue);
    EXPECT_TRUE(out.Damage().empty());
    EXPECT_EQ(buffer[3 * 8 + 3], 0xff00ff00u);
}

}  // namespace
