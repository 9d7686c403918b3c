#include "platform/video/sdl_texture_cache.h"

#include <gtest/gtest.h>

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
