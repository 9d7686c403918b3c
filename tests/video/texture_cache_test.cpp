/*
 * Checks the cache's two limits, entry count and bytes, by inserting and looking up entries in a
 * chosen order. The first test stores textures of a software renderer, the second only rasters, so
 * that one needs no renderer.
 */
#include "platform/video/sdl_texture_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/video/raster.h"
#include "video_test_support.h"

using namespace engine;

namespace {

TEST(TextureCacheTest, EvictsTheLeastRecentlyUsed) {
    videotest::StartSdl();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    auto make = [&] { return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4); };
    {
        // The inner scope ends the cache while the renderer still lives: SDL_DestroyRenderer also
        // frees the renderer's textures, so handles kept past it would dangle.
        SdlTextureCache cache(2);
        cache.Insert("a", make(), 4, 4);
        cache.Insert("b", make(), 4, 4);
        ASSERT_TRUE(cache.Find("a"));  // "a" is now fresher than "b"
        cache.Insert("c", make(), 4, 4);
        EXPECT_TRUE(cache.Contains("a"));
        EXPECT_FALSE(cache.Contains("b"));
        EXPECT_TRUE(cache.Contains("c"));
        // Replacing a key keeps one entry and its new size.
        cache.Insert("c", make(), 8, 2);
        EXPECT_EQ(cache.size(), 2u);
        EXPECT_EQ(cache.Find("c")->width, 8);
        EXPECT_EQ(cache.Find("b"), nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

TEST(TextureCacheTest, StaysWithinItsPixelBudgetButAlwaysKeepsTheNewest) {
    // 4 bytes a pixel: a 10 x 10 raster is 400 bytes; the budget holds two of them.
    engine::SdlTextureCache cache(100, 800);
    auto raster = [](int w, int h) {
        return std::make_shared<const engine::Raster>(engine::Raster::FromStraight(std::vector<std::uint32_t>(w * h, 0xff00ff00u).data(), w, h, w));
    };
    cache.Insert("a", raster(10, 10));
    cache.Insert("b", raster(10, 10));
    EXPECT_EQ(cache.bytes(), 800u);
    // This lookup makes "a" fresher than "b", so the third raster, which would bring the total to
    // 1200 bytes, pushes out "b".
    cache.Find("a");
    cache.Insert("c", raster(10, 10));
    EXPECT_TRUE(cache.Contains("a"));
    EXPECT_FALSE(cache.Contains("b")) << "the least recently used goes first";
    // 20 x 20 x 4 is 1600 bytes, twice the budget, so both older entries go.
    cache.Insert("big", raster(20, 20));
    EXPECT_TRUE(cache.Contains("big")) << "the newest stays even alone over budget";
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), 1600u);
}
