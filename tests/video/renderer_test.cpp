#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "video_test_support.h"

using namespace engine;
using namespace videotest;

namespace {

// The same colour in two forms, one to draw with and one to compare with; change both together.
const Color kBackground = Color::FromBytes(20, 40, 60);
const std::array<int, 3> kBackgroundRgb{20, 40, 60};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartSdl();
        dir_ = MakeContent(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::unique_ptr<SdlRenderer> Make(int w = 1080, int h = 1920) {
        std::string error;
        auto r = SdlRenderer::CreateOffscreen(w, h, error);
        EXPECT_TRUE(r) << error;
        return r;
    }
    // Draws one frame and reads it back without presenting it. A test that needs Present calls it
    // itself.
    Frame DrawOne(SdlRenderer& r, std::vector<DrawCommand> commands) {
        DrawList list;
        list.background = kBackground;
        list.commands = std::move(commands);
        r.Draw(list);
        return Read(r);
    }
    std::filesystem::path dir_;
};

// Bounds of the changed pixels, both ends included. The starting values let the first pixel set
// all four sides; when nothing changed, count stays 0 and the bounds mean nothing.
struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
};

// Where the frame differs from the background, inside and outside a rectangle.
Box Changed(const Frame& f, int x0, int y0, int x1, int y1, int& outside) {
    // The rectangle includes x0 and y0 but not x1 and y1. Pixels outside it are only counted, so
    // they never widen the box, and the count starts anew on each call.
    Box b;
    outside = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            if (f.Rgb(x, y) == kBackgroundRgb) continue;
            if (x < x0 || x >= x1 || y < y0 || y >= y1) {
                ++outside;
                continue;
            }
            b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
            ++b.count;
        }
    return b;
}

TEST_F(RendererTest, FillsAreSolidAndBlendOverWhatIsBeneath) {
    auto r = Make();
    auto f = DrawOne(*r, {Fill({100, 100, 200, 200}, Color::FromBytes(255, 128, 0)),
                          Fill({600, 100, 200, 200}, Color(1, 1, 1, 0.5f))});
    EXPECT_EQ(f.Rgb(200, 200), (std::array<int, 3>{255, 128, 0}));
    // The fill covers columns 100 to 299, so 99 and 300 are the first background pixels on either
    // side.
    EXPECT_EQ(f.Rgb(99, 200), kBackgroundRgb);
    EXPECT_EQ(f.Rgb(300, 200), kBackgroundRgb);
    auto half = f.Rgb(700, 200);
    // Half-transparent white over the background's red of 20 gives about 137; the margin of 2
    // allows for rounding.
    EXPECT_NEAR(half[0], (20 + 255) / 2, 2);
    EXPECT_NEAR(half[2], (60 + 255) / 2, 2);
    // The frame itself stays opaque, whatever is blended into it.
    EXPECT_EQ(f.At(5, 5)[3], 255);
}

TEST_F(RendererTest, SvgImageIsRasterisedTintedAndPlaced) {
    struct Case {
        const char* image;
        Color tint;
        std::array<int, 3> centre;
    };
    const Case cases[] = {
        {"sprites/white.svg", Color::White(), {255, 255, 255}},
        {"sprites/white.svg", Color::FromBytes(0, 255, 0), {0, 255, 0}},
        {"sprites/white.svg", Color::FromBytes(255, 0, 255), {255, 0, 255}},
    };
    auto r = Make();
    for (const auto& c : cases) {
        auto f = DrawOne(*r, {Image(c.image, {300, 400, 200, 100}, c.tint)});
        EXPECT_EQ(f.Rgb(400, 450), c.centre) << c.image;
        // Five pixels in from the corner, to show that the picture fills its rectangle and not
        // just the middle. The next two probes lie ten pixels beyond its left and bottom edges.
        EXPECT_EQ(f.Rgb(305, 405), c.centre);
        EXPECT_EQ(f.Rgb(290, 450), kBackgroundRgb);
        EXPECT_EQ(f.Rgb(400, 510), kBackgroundRgb);
    }
    // Half alpha in the tint blends the image with the background.
    auto f = DrawOne(*r, {Image("sprites/white.svg", {300, 400, 200, 100}, Color(1, 1, 1, 0.5f))});
    EXPECT_NEAR(f.Rgb(400, 450)[0], (20 + 255) / 2, 3);
}

TEST_F(RendererTest, FillFractionCutsTheBarInsteadOfSquashingIt) {
    auto r = Make();
    auto bar = Image("sprites/halves.svg", {100, 100, 800, 100});
    bar.fill = 0.5f;
    auto f = DrawOne(*r, {bar});
    // Left half of the bar is the red half of the picture; nothing of the blue half shows.
    for (int x : {110, 300, 480})
        EXPECT_EQ(f.Rgb(x, 150), (std::array<int, 3>{255, 0, 0})) << x;
    for (int x : {520, 700, 890}) EXPECT_EQ(f.Rgb(x, 150), kBackgroundRgb) << x;

    // An empty bar draws nothing at all, not even a sliver at its left end.
    bar.fill = 0;
    f = DrawOne(*r, {bar});
    EXPECT_EQ(f.Rgb(110, 150), kBackgroundRgb);
}

TEST_F(RendererTest, FlipAndRotationTurnTheImageAboutItsCentre) {
    struct Case {
        bool flip;
        float rotation;
        std::array<int, 2> redAt, blueAt;
    };
    const std::array<int, 3> red{255, 0, 0}, blue{0, 0, 255};
    // The image is 400 x 400 at (300, 300): its centre is (500, 500).
    const Case cases[] = {
        {false, 0, {350, 500}, {650, 500}},
        {true, 0, {650, 500}, {350, 500}},
        {false, 180, {650, 500}, {350, 500}},
        {false, 90, {500, 350}, {500, 650}},  // clockwise on the screen: the left half goes up
    };
    // For the quarter turn, the red probe 150 pixels left of the centre moves to 150 pixels above
    // it, from (350, 500) to (500, 350).
    auto r = Make();
    for (const auto& c : cases) {
        auto img = Image("sprites/halves.svg", {300, 300, 400, 400});
        img.flipX = c.flip;
        img.rotation = c.rotation;
        auto f = DrawOne(*r, {img});
        EXPECT_EQ(f.Rgb(c.redAt[0], c.redAt[1]), red) << c.flip << " " << c.rotation;
        EXPECT_EQ(f.Rgb(c.blueAt[0], c.blueAt[1]), blue) << c.flip << " " << c.rotation;
    }
}

TEST_F(RendererTest, TextIsDrawnInsideItsRectOnlyAndAligned) {
    auto r = Make();
    int outside = 0;
    auto f = DrawOne(*r, {Text("Hi", {100, 100, 400, 200})});
    auto b = Changed(f, 100, 100, 500, 300, outside);
    // Makes sure that text was drawn at all; an empty frame would also have nothing outside the
    // rectangle.
    EXPECT_GT(b.count, 200);
    EXPECT_EQ(outside, 0);
    // Centred both ways.
    EXPECT_NEAR((b.minX + b.maxX) / 2.0, 300, 12);
    EXPECT_NEAR((b.minY + b.maxY) / 2.0, 200, 12);

    struct Case {
        HAlign h;
        VAlign v;
    };
    // Two opposite corners cover both directions. The vertical limits are looser, 25 pixels
    // against 15, because a line of text is taller than its capitals.
    for (auto c : {Case{HAlign::Left, VAlign::Top}, Case{HAlign::Right, VAlign::Bottom}}) {
        auto t = Text("Hi", {100, 100, 400, 200});
        t.hAlign = c.h;
        t.vAlign = c.v;
        f = DrawOne(*r, {t});
        b = Changed(f, 100, 100, 500, 300, outside);
        EXPECT_EQ(outside, 0);
        if (c.h == HAlign::Left) {
            EXPECT_LT(b.minX, 115);
            EXPECT_LT(b.minY, 125);
        } else {
            EXPECT_GT(b.maxX, 485);
            EXPECT_GT(b.maxY, 275);
        }
    }
}

TEST_F(RendererTest, TextBreaksLinesAndDrawsAnOutlineBeneath) {
    auto r = Make();
    int outside = 0;
    auto one = Changed(DrawOne(*r, {Text("H", {0, 0, 1080, 600})}), 0, 0, 1080, 600, outside);
    auto two = Changed(DrawOne(*r, {Text("H\nH", {0, 0, 1080, 600})}), 0, 0, 1080, 600, outside);
    // The second line adds a full line height, while one H alone measures only the glyph, so the
    // height must come close to doubling at the least.
    EXPECT_GT(two.maxY - two.minY, 1.8 * (one.maxY - one.minY));
    EXPECT_NEAR(two.maxX - two.minX, one.maxX - one.minX, 2);  // stacked, not side by side

    // White glyphs fail on green and blue and the background fails on red, so only the outline's
    // colour is counted.
    auto isRed = [](std::array<int, 3> c) { return c[0] > 200 && c[1] < 60 && c[2] < 60; };
    auto countRed = [&](const Frame& f) {
        int n = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 1080; ++x) n += isRed(f.Rgb(x, y));
        return n;
    };
    auto plain = Text("H", {0, 0, 1080, 600}, 120);
    // No red without an outline, so the red counted below can only come from the outline.
    EXPECT_EQ(countRed(DrawOne(*r, {plain})), 0);
    auto outlined = plain;
    outlined.outline = Color::FromBytes(255, 0, 0);
    outlined.outlineWidth = 6;
    auto f = DrawOne(*r, {outlined});
    EXPECT_GT(countRed(f), 300);
    // The plain glyph is still on top: the centre of the H's bar is white.
    auto bb = Changed(f, 0, 0, 1080, 600, outside);
    EXPECT_EQ(f.Rgb((bb.minX + bb.maxX) / 2, (bb.minY + bb.maxY) / 2), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(RendererTest, OtherSizesAreLetterboxedWithBlackBars) {
    auto r = Make(1000, 1000);
    // Something hanging over the left edge of the reference frame must not paint the bar.
    auto f = DrawOne(*r, {Fill({-500, 0, 600, 1920}, Color::White())});
    // The smaller of the two ratios wins: 1000 / 1920 is about 0.52 and 1000 / 1080 about 0.93.
    // The frame is then 1080 x 0.52, about 562 pixels wide, which leaves 219 on each side.
    EXPECT_NEAR(r->Scale(), 1000 / 1920.0f, 1e-6);
    Rect area = r->OutputArea();
    EXPECT_EQ(area.y, 0);
    EXPECT_EQ(area.h, 1000);
    EXPECT_NEAR(area.x, 219, 1);
    EXPECT_NEAR(area.w, 562, 1);
    const std::array<int, 3> black{0, 0, 0};
    // The fill ends at reference x 100, which is 52 pixels into the frame, near column 271. So 230
    // is white and 500 is background, while 10, 200 and 990 lie in the bars.
    for (int y : {1, 500, 998}) {
        EXPECT_EQ(f.Rgb(10, y), black);
        EXPECT_EQ(f.Rgb(200, y), black);
        EXPECT_EQ(f.Rgb(990, y), black);
        EXPECT_EQ(f.Rgb(500, y), kBackgroundRgb);
        EXPECT_EQ(f.Rgb(230, y), (std::array<int, 3>{255, 255, 255})) << y;
    }
}

TEST_F(RendererTest, WindowCoordinatesMapThroughTheLetterbox) {
    auto r = Make(1000, 1000);
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {540.0f, 960.0f}, {1080.0f, 1920.0f}, {123.5f, 1700.25f}}) {
        float wx = 0, wy = 0, rx = -1, ry = -1;
        // There and back must give the starting point, including both corners of the frame, which
        // still count as inside.
        r->ReferenceToWindow(x, y, wx, wy);
        ASSERT_TRUE(r->WindowToReference(wx, wy, rx, ry)) << x << "," << y;
        EXPECT_NEAR(rx, x, 0.01f);
        EXPECT_NEAR(ry, y, 0.01f);
    }
    float rx = 0, ry = 0;
    ASSERT_TRUE(r->WindowToReference(500, 500, rx, ry));
    EXPECT_NEAR(rx, 540, 0.01f);
    EXPECT_NEAR(ry, 960, 0.01f);
    ASSERT_TRUE(r->NormalizedToReference(0.5f, 0.25f, rx, ry));
    EXPECT_NEAR(ry, 480, 0.01f);
    // The position is written even though the call returns false: pixel 100 lies left of the
    // frame's edge at 219, so x comes out negative.
    EXPECT_FALSE(r->WindowToReference(100, 500, rx, ry));  // in the left bar
    EXPECT_LT(rx, 0);
    EXPECT_FALSE(r->NormalizedToReference(0.95f, 0.5f, rx, ry));
}

TEST_F(RendererTest, MissingOrBrokenImagesAreLoggedOnceAndDrawNothing) {
    auto r = Make();
    std::vector<DrawCommand> list{Image("sprites/nowhere.svg", {0, 0, 100, 100}),
                                  Image("sprites/broken.svg", {0, 0, 100, 100}),
                                  Image("sprites/nowhere.png", {0, 0, 100, 100}),
                                  Fill({500, 500, 10, 10}, Color::White())};
    Frame f;
    // Three frames with the same three bad pictures must give three errors, not nine, in the order
    // in which they were drawn.
    for (int i = 0; i < 3; ++i) f = DrawOne(*r, list);
    auto errors = Log::Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("content/sprites/nowhere.svg"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("content/sprites/broken.svg"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("content/sprites/nowhere.png"), std::string::npos) << errors[2];
    EXPECT_EQ(f.Rgb(50, 50), kBackgroundRgb);
    // The fill comes last in the list, so seeing it shows that failed pictures do not stop the
    // commands after them.
    EXPECT_EQ(f.Rgb(505, 505), (std::array<int, 3>{255, 255, 255}));

    // Same for a missing font.
    auto t = Text("Hi", {0, 0, 500, 500});
    t.font = "fonts/none.ttf";
    DrawOne(*r, {t});
    DrawOne(*r, {t});
    // One more than before, although the text was drawn twice.
    EXPECT_EQ(Log::Errors().size(), 4u);
}

TEST_F(RendererTest, SvgSizesShareBucketsAndTextCacheStaysBounded) {
    auto r = Make();
    // A picture that appears is rasterised at its exact size at once.
    DrawOne(*r, {Image("sprites/white.svg", {0, 0, 97, 97})});
    EXPECT_EQ(r->ImageCacheSize(), 1u);
    // While its size changes from frame to frame, 98..104 output pixels share one 104 px raster.
    for (int size = 98; size <= 104; ++size) DrawOne(*r, {Image("sprites/white.svg", {0, 0, float(size), float(size)})});
    EXPECT_EQ(r->ImageCacheSize(), 2u);
    // A size held for a second frame gets its own exact raster, once.
    for (int frame = 0; frame < 4; ++frame) DrawOne(*r, {Image("sprites/white.svg", {0, 0, 300, 300})});
    EXPECT_EQ(r->ImageCacheSize(), 4u);
    // Gone for a frame and back: it appears anew, exact at once.
    DrawOne(*r, {});
    // The empty frame makes 200 count as a new appearance and not as a change from 300, so there
    // is one new entry instead of two. Rasters of earlier sizes are still cached.
    DrawOne(*r, {Image("sprites/white.svg", {0, 0, 200, 200})});
    EXPECT_EQ(r->ImageCacheSize(), 5u);

    // A small output keeps the many frames quick.
    auto small = Make(108, 192);
    DrawList list;
    // Each frame shows a different number, 50 more than the cache holds, so old entries must be
    // dropped to stay at the capacity.
    for (std::size_t i = 0; i < small->TextCacheCapacity() + 50; ++i) {
        list.commands = {Text(std::to_string(i), {0, 0, 300, 100}, 20)};
        small->Draw(list);
    }
    EXPECT_EQ(small->TextCacheSize(), small->TextCacheCapacity());
    // The same text in another colour is another texture; the same text again is not.
    auto t = Text("same", {0, 0, 300, 100}, 20);
    r->Draw({{t}, kBackground});
    auto before = Read(*r);
    t.color = Color::FromBytes(255, 0, 0);
    auto f = DrawOne(*r, {t});
    // If the cache looked up the words without their colour, the second frame would reuse the
    // first texture and come out the same.
    EXPECT_NE(before.rgba, f.rgba);
}

// Pictures of a screen that is gone are dropped when the next screen's are read, so the two are
// never held together; a picture still in the list, even faded out, stays; and the frame drawn
// is what a fresh renderer draws.
TEST_F(RendererTest, AScreensPicturesGoWhenTheNextScreensAreReadAndTheFrameStaysRight) {
    auto r = Make(540, 960);
    const DrawCommand white = Image("sprites/white.svg", {100, 100, 300, 300});
    DrawCommand faded = white;
    faded.color.a = 0;
    auto halves = [](float w) { return Image("sprites/halves.svg", {100, 600, w, w / 4}); };
    // An empty frame between two keeps each picture from animating: it appears anew, read once at its size.
    DrawOne(*r, {white, halves(400)});
    EXPECT_EQ(r->ImageCacheSize(), 2u);
    // The white square gone, nothing new to read: nothing is dropped yet (a popup closed).
    DrawOne(*r, {halves(400)});
    EXPECT_EQ(r->ImageCacheSize(), 2u);
    // A new picture to read: the square goes as it is read (the bar's two sizes stay).
    DrawOne(*r, {});
    DrawOne(*r, {halves(600)});
    EXPECT_EQ(r->ImageCacheSize(), 2u);
    DrawOne(*r, {});
    DrawOne(*r, {white, halves(600)});
    EXPECT_EQ(r->ImageCacheSize(), 3u);
    // Faded out but still in the list: it stays when another is read, and shows again unread.
    DrawOne(*r, {});
    DrawOne(*r, {faded, halves(800)});
    EXPECT_EQ(r->ImageCacheSize(), 4u);
    const Frame shown = DrawOne(*r, {white, halves(800)});
    EXPECT_EQ(r->ImageCacheSize(), 4u);
    auto fresh = Make(540, 960);
    EXPECT_EQ(shown.rgba, DrawOne(*fresh, {white, halves(800)}).rgba);
}

TEST_F(RendererTest, ForgettingAClosedGamesPicturesAndTextsDrawsTheSameFrameAfter) {
    for (bool composed : {false, true}) {
        auto r = Make(540, 960);
        r->SetComposeDirectly(composed);
        const std::vector<DrawCommand> frame = {Image("sprites/white.svg", {100, 100, 300, 300}),
                                                Text("Level 1", {0, 600, 1080, 100}, 60)};
        const Frame before = DrawOne(*r, frame);
        EXPECT_GT(r->ImageCacheSize(), 0u) << composed;
        EXPECT_GT(r->TextCacheSize(), 0u) << composed;
        EXPECT_GT(r->OpenFonts(), 0u) << composed;
        r->Forget();
        EXPECT_EQ(r->ImageCacheSize(), 0u) << composed;
        EXPECT_EQ(r->TextCacheSize(), 0u) << composed;
        EXPECT_EQ(r->OpenFonts(), 0u) << composed;
        // The next frame is drawn whole from the content again, the same as before.
        const Frame after = DrawOne(*r, frame);
        EXPECT_TRUE(r->Changed()) << composed;
        EXPECT_EQ(before.rgba, after.rgba) << composed;
        EXPECT_GT(r->ImageCacheSize(), 0u) << composed;
    }
}

TEST_F(RendererTest, SavePngWritesTheReferenceArea) {
    struct Case {
        int w, h, pngW, pngH;
    };
    for (auto c : {Case{1080, 1920, 1080, 1920}, Case{1000, 1000, 562, 1000}}) {
        auto r = Make(c.w, c.h);
        std::string error;
        EXPECT_FALSE(r->SavePng(dir_ / "none.png", error));
        EXPECT_FALSE(error.empty());
        DrawOne(*r, {Fill({0, 0, 540, 1920}, Color::FromBytes(255, 0, 0))});
        r->Present();
        auto file = dir_ / ("shot" + std::to_string(c.w) + ".png");
        ASSERT_TRUE(r->SavePng(file, error)) << error;
        SDL_Surface* png = LoadPng(file);
        ASSERT_TRUE(png);
        EXPECT_NEAR(png->w, c.pngW, 1);
        EXPECT_EQ(png->h, c.pngH);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
        auto px = [&](int x, int y) {
            auto* p = static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        EXPECT_EQ(px(2, png->h / 2), (std::array<int, 3>{255, 0, 0}));
        EXPECT_EQ(px(png->w - 3, png->h / 2), kBackgroundRgb);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(png);
    }
    auto r = Make();
    std::string error;
    DrawOne(*r, {});
    EXPECT_FALSE(r->SavePng(dir_ / "no_such_dir/x.png", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(RendererTest, WindowedRendererDrawsAndSavesAfterPresent) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // no display needed
    std::string error;
    auto r = SdlRenderer::CreateWindowed(error);
    if (!r) GTEST_SKIP() << "no window possible here: " << error;
    EXPECT_FALSE(r->IsOffscreen());
    EXPECT_EQ(r->OutputWidth(), 540);
    EXPECT_EQ(r->OutputHeight(), 960);
    DrawList list;
    list.background = kBackground;
    list.commands = {Fill({0, 0, 540, 1920}, Color::FromBytes(255, 0, 0))};
    r->Draw(list);
    r->Present();
    // The back buffer is gone after Present: the frame is drawn again to be saved.
    ASSERT_TRUE(r->SavePng(dir_ / "window.png", error)) << error;
    SDL_Surface* png = LoadPng(dir_ / "window.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    auto* p = static_cast<std::uint8_t*>(rgba->pixels) + 480 * rgba->pitch;
    EXPECT_EQ((std::array<int, 3>{p[4], p[5], p[6]}), (std::array<int, 3>{255, 0, 0}));
    p += 500 * 4;
    EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), kBackgroundRgb);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

TEST_F(RendererTest, OffscreenRejectsBadSizes) {
    std::string error;
    EXPECT_FALSE(SdlRenderer::CreateOffscreen(0, 100, error));
    // The message names the rejected size, here a width of zero.
    EXPECT_NE(error.find("0 x 100"), std::string::npos);
    error.clear();
    // Without a size the output takes the reference size, 1080 x 1920.
    auto r = SdlRenderer::CreateOffscreen(error);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->OutputWidth(), 1080);
    EXPECT_EQ(r->OutputHeight(), 1920);
    EXPECT_TRUE(r->IsOffscreen());
    EXPECT_FALSE(r->IsFullscreen());
    r->ToggleFullscreen();  // no window: nothing happens
    EXPECT_FALSE(r->IsFullscreen());
}

}  // namespace
