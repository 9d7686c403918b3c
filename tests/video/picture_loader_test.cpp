#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/video/raster.h"
#include "platform/video/sdl_picture_loader.h"
#include "platform/video/sdl_png.h"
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
    const auto together = SdlPictureLoader::LoadRasters(wanted, 4);
    ASSERT_EQ(together.size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        SCOPED_TRACE(wanted[i].path);
        EXPECT_EQ(together[i].key, wanted[i].key);
        std::string error;
        auto expected = SdlPictureLoader::LoadRaster(wanted[i], error);
        if (!expected) {
            EXPECT_FALSE(together[i].raster);
            EXPECT_EQ(together[i].error, error);
            continue;
        }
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
        EXPECT_EQ(largest, 0);
    }
}

// A large picture shown in a box of another shape than its own (a panel stretched to a screen's
// aspect) is still cut into strips, and the strips give what the whole document drawn at once gives:
// the same size, and the same pixels to within the rounding of the strips' edges.
TEST(PictureLoaderTest, StripsOfALargePictureInABoxOfAnyShapeMatchTheWholePicture) {
    videotest::StartSdl();
    struct Case {
        const char* path;
        int width, height;
    };
    const Case cases[] = {
        {"sprites/combtrail/panel.svg", 470, 590},              // a box taller than the picture
        {"sprites/combtrail/panel.svg", 700, 420},              // wider
        {"sprites/heistgrid/background_home.svg", 540, 960},    // its own shape
        {"sprites/heistgrid/background_play.svg", 613, 1090},   // an odd size of its shape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in " + std::to_string(c.width) + " x " + std::to_string(c.height));
        std::ifstream in(std::filesystem::path(PUZZLES_SOURCE_CONTENT_DIR) / c.path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(text.empty());
        const auto strips = SdlPictureLoader::DecodeInStrips(text, c.width, c.height);
        ASSERT_TRUE(strips) << "not cut into strips";
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* drawn = IMG_LoadSizedSVG_RW(rw, c.width, c.height);
        SDL_RWclose(rw);
        ASSERT_TRUE(drawn);
        const auto whole = SdlPictureLoader::RasterOf(drawn);
        SDL_FreeSurface(drawn);
        ASSERT_TRUE(whole);
        EXPECT_EQ(strips->Width(), whole->Width());
        EXPECT_EQ(strips->Height(), whole->Height());
        // A background is opaque to its last column whichever way it was drawn.
        EXPECT_EQ(strips->Opaque(), whole->Opaque());
        // Colour values that differ by more than a little, and how many.
        long long off = 0, values = 0;
        const int w = std::min(strips->Width(), whole->Width()), h = std::min(strips->Height(), whole->Height());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int shift = 0; shift < 32; shift += 8, ++values)
                    off += std::abs(static_cast<int>((strips->Row(y)[x] >> shift) & 255) -
                                    static_cast<int>((whole->Row(y)[x] >> shift) & 255)) > 8;
        EXPECT_LT(off * 1000, values) << off << " of " << values << " colour values differ";
    }
}

// The bounds are far above what shipped content takes: every shipped picture is decoded within them.
TEST(PictureLoaderTest, EveryShippedPictureIsWithinItsBounds) {
    videotest::StartSdl();
    int pictures = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(PUZZLES_SOURCE_CONTENT_DIR)) {
        if (e.path().extension() != ".svg") continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::string error;
        SDL_Surface* s = SdlPictureLoader::Decode(bytes, {"k", e.path().string(), 16, 16, true}, error);
        EXPECT_TRUE(s) << e.path() << ": " << error;
        if (s) SDL_FreeSurface(s);
        ++pictures;
    }
    EXPECT_GT(pictures, 40);
}

std::string SmallPng() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    std::string png, error;
    if (!s) return png;
    SDL_FillRect(s, nullptr, 0xff00ff00u);
    SdlPng::Encode(s, png, error);
    SDL_FreeSurface(s);
    return png;
}

// Whatever a picture file holds, it costs at most its bounds, and only a file is read: a folder or a
// named pipe is a fault (the alarm ends the test rather than let a pipe block it).
TEST(PictureLoaderTest, APictureOutOfBoundsOrNotAFileIsAFaultNotACrashOrAWait) {
    videotest::StartSdl();
    const auto dir = videotest::MakeContent("bounds");
    std::string shapes = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)";
    for (int i = 1; i < SdlPictureLoader::kMaxSvgElements; ++i) shapes += "<g/>";  // and the root
    const std::string png = SmallPng();
    ASSERT_GT(png.size(), 24u);
    std::string huge = png;
    huge[16] = huge[17] = '\x7f';  // the header's width: 2 billion pixels
    std::string tall = png;
    tall[22] = '\x10';  // 4100 rows (the header's CRC no longer matches: the size is refused before that)
    tall[23] = '\x04';
    struct Case {
        const char* name;
        std::string bytes;
        bool svg;
        const char* error;  // empty: decoded
    };
    const Case cases[] = {
        {"as many elements as a picture may have", shapes + "</svg>", true, ""},
        {"one more", shapes + "<g/></svg>", true, "has more than 10000 elements"},
        // The system rasteriser reads out of bounds on a gradient of one stop, counted as its parser does.
        {"a gradient of two stops",
         R"svg(<svg width="4" height="4"><linearGradient id="g"><stop offset="0"/><stop offset="1"/></linearGradient><circle r="3" fill="url(#g)"/></svg>)svg",
         true, ""},
        {"a gradient of one stop",
         R"svg(<svg width="4" height="4"><linearGradient id="g"><stop offset="50%"/></linearGradient><circle r="9" fill="url(#g)"/></svg>)svg",
         true, "has a gradient with a single stop (gradient 1)"},
        {"a stop after its gradient closed still counts",
         R"svg(<svg width="4" height="4"><radialGradient id="a"/><linearGradient id="b"><stop/><stop/></linearGradient><!-- <stop> --><radialGradient id="c"></radialGradient><stop offset="1"/></svg>)svg",
         true, "has a gradient with a single stop (gradient 3)"},
        {"a small PNG", png, false, ""},
        {"a PNG of 2 billion columns", huge, false, "is 2139029512 x 4 pixels; a picture is at most 4096 on a side"},
        {"a PNG of 4100 rows", tall, false, "is 8 x 4100 pixels"},
        {"an SVG where a PNG belongs", shapes, false, "is not a PNG picture"},
        {"nothing", "", false, "is not a PNG picture"},
    };
    for (const Case& c : cases) {
        std::string error;
        SDL_Surface* s = SdlPictureLoader::Decode(c.bytes, {"k", "p", 16, 16, c.svg}, error);
        EXPECT_EQ(s != nullptr, *c.error == '\0') << c.name << ": " << error;
        if (*c.error) {
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
        }
        if (s) SDL_FreeSurface(s);
    }

    std::filesystem::create_directories(dir / "sprites/folder.svg");
    ASSERT_EQ(::mkfifo((dir / "sprites/pipe.svg").c_str(), 0644), 0);
    videotest::WriteFile(dir / "sprites/long.svg", "<svg>" + std::string(SdlPictureLoader::kMaxSvgBytes, ' ') + "</svg>");
    const std::pair<const char*, const char*> files[] = {
        {"sprites/folder.svg", "cannot be read: it is a folder, not a file"},
        {"sprites/pipe.svg", "cannot be read: it is a named pipe, not a file"},
        {"sprites/long.svg", "cannot be read: it holds more than 2097152 bytes"},
    };
    ::alarm(20);
    for (const auto& [path, why] : files) {
        std::string error;
        EXPECT_FALSE(SdlPictureLoader::LoadSurface({"k", path, 300, 300, true}, error)) << path;
        EXPECT_EQ(error, why) << path;
        const auto loaded = SdlPictureLoader::LoadRasters({{"a", path, 600, 600, true}, {"b", path, 16, 16, true}}, 2);
        EXPECT_FALSE(loaded[0].raster || loaded[1].raster) << path;
        EXPECT_EQ(loaded[0].error, why) << path;
    }
    ::alarm(0);
}

}  // namespace
