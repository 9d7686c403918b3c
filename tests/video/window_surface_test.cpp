// The window's default path (our compositor's frame in the window surface, shown only where it
// changed) against the offscreen surface drawing the same list from scratch. SDL's dummy video
// driver gives a real window surface without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "video_test_support.h"

using namespace engine;
using namespace videotest;

namespace {

int LargestDifference(const Frame& a, const Frame& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) largest = std::max(largest, std::abs(a.rgba[i] - b.rgba[i]));
    return largest;
}

DrawCommand Turned(DrawCommand c, float degrees, bool flip = false) {
    c.rotation = degrees;
    c.flipX = flip;
    return c;
}

// A frame like a game's: a full-screen picture, panels, buttons, tinted and turned sprites, a
// translucent shade, outlined text and a partly filled bar.
DrawList Scene(float coinX, float shadeAlpha, const std::string& steps) {
    DrawList list;
    list.background = Color::FromBytes(30, 20, 60);
    list.commands.push_back(Image("sprites/heistgrid/background_play.svg", {0, 0, 1080, 1920}));
    list.commands.push_back(Image("sprites/ui/panel.svg", {90, 300, 900, 800}));
    list.commands.push_back(Image("sprites/heistgrid/coin.svg", {coinX, 500, 150, 150}));
    list.commands.push_back(Turned(Image("sprites/heistgrid/thief.svg", {500, 700, 140, 140}), 30, true));
    list.commands.push_back(Image("sprites/ui/button_green.svg", {200, 1300, 680, 200}, Color(0.8f, 1, 0.8f, 0.9f)));
    auto bar = Image("sprites/ui/bar_fill.svg", {140, 1600, 800, 60});
    bar.fill = 0.4f;
    list.commands.push_back(bar);
    list.commands.push_back(Fill({0, 0, 1080, 1920}, Color(0, 0, 0, shadeAlpha)));
    auto text = Text(steps, {200, 1300, 680, 200}, 90);
    text.outline = Color::FromBytes(20, 40, 20);
    text.outlineWidth = 4;
    list.commands.push_back(text);
    return list;
}

class WindowSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // a window surface with no display
        StartSdl();
        std::string error;
        window = SdlRenderer::CreateWindowed(SdlRenderer::WindowPath::Surface, error);
        if (!window) GTEST_SKIP() << "no window possible here: " << error;
        MakeContent(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The game's own pictures, with the fixtures' font.
        auto dir = std::filesystem::path(PUZZLES_BINARY_DIR) / "video_test_content" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::copy(std::filesystem::path(PUZZLES_SOURCE_CONTENT_DIR) / "sprites", dir / "sprites",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    }

    // The list drawn from nothing by an offscreen renderer of the window's size.
    Frame Fresh(const DrawList& list) {
        std::string error;
        auto r = SdlRenderer::CreateOffscreen(window->OutputWidth(), window->OutputHeight(), error);
        EXPECT_TRUE(r) << error;
        // Twice, as a window shows a frame that has been drawn for a while.
        r->Draw(list);
        r->Draw(list);
        return Read(*r);
    }
    Frame Show(const DrawList& list) {
        window->Draw(list);
        window->Present();
        return Read(*window);
    }

    std::unique_ptr<SdlRenderer> window;
};

TEST_F(WindowSurfaceTest, ShowsTheOffscreenFrameAndKeepsItWhileOnlyPartsChange) {
    EXPECT_TRUE(window->UsesWindowSurface());
    EXPECT_TRUE(window->ComposesDirectly());
    const std::uint32_t format = window->WindowSurfaceFormat();
    EXPECT_TRUE(format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) << SDL_GetPixelFormatName(format);

    // The first frame, then frames where only some things change (a coin slides, a number
    // changes, a shade fades in): each time, the window holds what a fresh drawing gives.
    struct Step {
        float coinX, shade;
        const char* steps;
    };
    const Step steps[] = {{200, 0, "PLAY"}, {260, 0, "PLAY"}, {260, 0, "12"}, {700, 0.4f, "12"}, {700, 0.7f, "3"}};
    std::uint64_t presents = window->Presents();
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.coinX) + " " + std::to_string(s.shade) + " " + s.steps);
        const DrawList list = Scene(s.coinX, s.shade, s.steps);
        Frame shown = Show(list);
        shown = Show(list);  // pictures at rest get their exact rasters
        Frame expected = Fresh(list);
        ASSERT_EQ(shown.width, expected.width);
        ASSERT_EQ(shown.height, expected.height);
        EXPECT_LE(LargestDifference(shown, expected), 3);
        EXPECT_GT(window->Presents(), presents) << "a changed frame is shown";
        // Showing the same list again shows nothing.
        presents = window->Presents();
        Show(list);
        EXPECT_EQ(window->Presents(), presents);
    }
}

TEST_F(WindowSurfaceTest, ShowsOnlyTheChangedRectanglesAndEverythingAfterAnInvalidation) {
    const DrawList a = Scene(200, 0, "PLAY");
    Show(a);
    Show(a);
    ASSERT_EQ(window->LastPresentedArea().size(), 1u);
    // The coin moves 60 px to the right: what is shown covers its old and new place, and little else.
    Show(Scene(260, 0, "PLAY"));
    double area = 0;
    Rect coin{};
    for (const Rect& r : window->LastPresentedArea()) {
        area += r.w * r.h;
        coin = r;
    }
    const double scale = window->OutputWidth() / 1080.0;
    EXPECT_LE(area, (210 * scale + 2) * (150 * scale + 2) * 1.01);
    EXPECT_LE(coin.x, 200 * scale);
    EXPECT_GE(coin.x + coin.w, (260 + 150) * scale - 1);
    // After an exposure the whole window is shown again, unchanged or not.
    window->Invalidate();
    Show(Scene(260, 0, "PLAY"));
    ASSERT_EQ(window->LastPresentedArea().size(), 1u);
    EXPECT_EQ(window->LastPresentedArea()[0].w, window->OutputWidth());
    EXPECT_EQ(window->LastPresentedArea()[0].h, window->OutputHeight());
}

}  // namespace

namespace {

// What a window's start reads ahead on another thread (its first screen's pictures and texts)
// draws exactly the frame the renderer would have made itself.
TEST_F(WindowSurfaceTest, PicturesAndTextsReadAheadDrawTheSameFrame) {
    const DrawList list = Scene(200, 0.3f, "PLAY");
    const int w = SdlRenderer::kWindowWidth, h = SdlRenderer::kWindowHeight;
    auto pictures = SdlPictureLoader::LoadRasters(SdlRenderer::PicturesFor(list, w, h), 4);
    auto texts = SdlRenderer::PrepareTexts(list, w, h);
    EXPECT_EQ(pictures.size(), 6u);
    EXPECT_EQ(texts.texts.size(), 1u);
    EXPECT_FALSE(texts.fonts.empty());
    std::string error;
    auto ahead = SdlRenderer::CreateOffscreen(w, h, error);
    ASSERT_TRUE(ahead) << error;
    ahead->Adopt(std::move(pictures));
    ahead->AdoptTexts(std::move(texts));
    const std::size_t images = ahead->ImageCacheSize(), textCount = ahead->TextCacheSize(), fonts = ahead->OpenFonts();
    EXPECT_GT(fonts, 0u) << "the fonts the texts were drawn in are taken in";
    ahead->Draw(list);
    EXPECT_EQ(ahead->ImageCacheSize(), images) << "nothing rasterised again";
    EXPECT_EQ(ahead->TextCacheSize(), textCount) << "no text drawn again";
    EXPECT_EQ(ahead->OpenFonts(), fonts) << "no font opened again";
    auto fresh = SdlRenderer::CreateOffscreen(w, h, error);
    ASSERT_TRUE(fresh) << error;
    fresh->Draw(list);
    EXPECT_EQ(Read(*ahead).rgba, Read(*fresh).rgba);
}

}  // namespace
