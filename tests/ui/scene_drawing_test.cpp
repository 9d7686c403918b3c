/*
 * Draws one small scene in software and checks it at two stages: the draw commands collected from
 * the objects, then the pixels read back from an offscreen renderer. The positions in the checks
 * follow from the camera and layout values in Fixture, so a change there moves them too.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "common/layout_kit.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/scene_drawer.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/video/camera.h"
#include "platform/video/sdl_context.h"
#include "platform/video/sdl_renderer.h"

using namespace engine;

namespace {
// A small screen: a camera, a world sprite (a shipped tile) at the world's origin, an interface
// panel of plain colour at the top and a label on it.
void Fixture(Engine& e) {
    Object* cam = e.CreateObject("MainCamera");
    cam->SetPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    // Half the height of the view in world units: 1920 / (2 * 6.4) = 150 pixels a unit, so the
    // coin of 2 units is 300 pixels wide.
    c->orthographicSize = 6.4f;
    c->backgroundColor = Color::FromBytes(0, 0, 80);
    Object* coin = e.CreateObject("Coin");
    auto* sr = coin->AddComponent<SpriteRenderer>();
    sr->sprite = "sprites/heistgrid/coin.svg";
    sr->size = {2, 2};
    Object* canvas = LayoutKit::Canvas(e, "Canvas");
    // Anchored at the top centre and 100 down to its middle, the bar covers the full width from y
    // = 0 to 200.
    auto* bar = LayoutKit::Picture(canvas, "Bar", "", {0.5f, 1.0f}, {0, -100}, {1080, 200});
    bar->color = Color::FromBytes(200, 20, 20);
    LayoutKit::Label(&bar->object(), "Label", "HELLO", {0.5f, 0.5f}, {0, 0}, {600, 160}, 120, Color::White(), LayoutKit::kBold);
}

struct Pixels {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    // Rows follow one another with four bytes a pixel. Nothing checks the range, so x and y must
    // lie inside the picture.
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
};
}  // namespace

TEST(SceneDrawing, AScreenIsDrawnThroughTheCameraAndTheCanvasAtKnownPixels) {
    // The hint has to be set before the renderer is created, as SDL reads it then.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    std::string error;
    ASSERT_TRUE(SdlContext::Init(false, error)) << error;
    auto renderer = SdlRenderer::CreateOffscreen(error);
    ASSERT_TRUE(renderer) << error;
    Engine e;
    e.SetScreens({{"fixture", Fixture}});
    e.LoadScreen(0);
    // No frame loop runs here, so the load asked for above is carried out by hand before anything
    // is collected.
    e.ApplyPendingLoad();
    DrawList list;
    SceneDrawer::Collect(e, list);
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].image, "sprites/heistgrid/coin.svg") << "the world comes first";
    // Two world units at 150 pixels a unit, centred.
    EXPECT_FLOAT_EQ(list.commands[0].dest.w, 300);
    EXPECT_FLOAT_EQ(list.commands[0].dest.x, 540 - 150);
    EXPECT_FLOAT_EQ(list.commands[0].dest.y, 960 - 150);
    EXPECT_EQ(list.commands[1].kind, DrawCommand::Kind::Fill);
    EXPECT_EQ(list.commands[2].text, "HELLO");
    renderer->Draw(list);
    Pixels p;
    ASSERT_TRUE(renderer->ReadPixels(p.rgba, p.w, p.h, error)) << error;
    ASSERT_EQ(p.w, 1080);
    const std::uint8_t* centre = p.At(540, 960);
    EXPECT_GT(centre[0], 200) << "the coin is gold at its centre";
    EXPECT_GT(centre[1], 120);
    EXPECT_GT(centre[0], centre[2] + 60);
    // Below the bar and clear of the coin, which spans 390 to 690 across and 810 to 1110 down.
    const std::uint8_t* sky = p.At(50, 1500);
    EXPECT_EQ(sky[0], 0);
    EXPECT_EQ(sky[2], 80) << "the camera's background elsewhere";
    const std::uint8_t* bar = p.At(30, 100);
    EXPECT_EQ(bar[0], 200);
    int white = 0;
    // The label's box, 600 x 160 around (540, 100). Green above 240 tells the glyphs from the bar,
    // whose green is 20.
    for (int x = 240; x < 840; ++x)
        for (int y = 20; y < 180; ++y)
            if (p.At(x, y)[0] > 240 && p.At(x, y)[1] > 240) ++white;
    EXPECT_GT(white, 2000) << "the label's glyphs";
}
