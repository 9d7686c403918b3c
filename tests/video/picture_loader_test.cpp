/*
 * Loads the same pictures twice, once as a batch on four threads and once one at a time, and
 * requires identical pixels. A picture that cannot be loaded alone must also fail in the batch,
 * with an error and no raster, without spoiling the others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/video/raster.h"
#include "platform/video/sdl_picture_loader.h"
#include "video_test_support.h"

using namespace engine;

namespace {

TEST(PictureLoaderTest, ManyAtOnceOnThreadsGiveTheSamePixelsAsOneByOne) {
    videotest::StartSdl();
    Content::SetDirForTests(PUZZLES_SOURCE_CONTENT_DIR);
    // Backgrounds (one at an odd size), small pictures and a missing one, read on four threads.
    const std::vector<SdlPictureLoader::Request> wanted = {
        {"a", "sprites/heistgrid/background_home.svg", 540, 960, true},
        {"b", "sprites/heistgrid/background_play.svg", 613, 1090, true},
        {"c", "sprites/heistgrid/coin.svg", 77, 77, true},
        {"d", "sprites/ui/panel.svg", 450, 400, true},
        {"e", "sprites/no_such_picture.svg", 10, 10, true},
    };
    // Results come back in the order of the requests, whichever thread finishes first; the loop
    // below pairs them by index and checks the keys.
    const auto together = SdlPictureLoader::LoadRasters(wanted, 4);
    ASSERT_EQ(together.size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        SCOPED_TRACE(wanted[i].path);
        EXPECT_EQ(together[i].key, wanted[i].key);
        std::string error;
        SDL_Surface* alone = SdlPictureLoader::LoadSurface(wanted[i], error);
        if (!alone) {
            EXPECT_FALSE(together[i].raster);
            EXPECT_FALSE(together[i].error.empty());
            continue;
        }
        auto expected = SdlPictureLoader::RasterOf(alone);
        // The surface is the caller's to free; the raster made from it is still used afterwards.
        SDL_FreeSurface(alone);
        ASSERT_TRUE(together[i].raster) << together[i].error;
        const Raster& a = *together[i].raster;
        ASSERT_EQ(a.Width(), expected->Width());
        ASSERT_EQ(a.Height(), expected->Height());
        int largest = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                for (int shift = 0; shift < 32; shift += 8)
                    largest = std::max(largest, std::abs(static_cast<int>((a.Row(y)[x] >> shift) & 255) -
                                                         static_cast<int>((expected->Row(y)[x] >> shift) & 255)));
        // The four 8-bit channels of each 32-bit pixel are compared separately, so a failure shows
        // how far off the worst one is.
        EXPECT_EQ(largest, 0);
    }
}

}  // namespace
