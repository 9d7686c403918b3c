// Every screen of every game and of the picker on phones from 4:3 to 21:9: each background picture,
// shown or waiting in a hidden panel, covers the whole screen without being squeezed.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "every_screen.h"
#include "platform/core/content.h"
#include "platform/video/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/ui_layout.h"
#include "platform/video/reference_frame.h"

namespace {

// Width over height of a picture, from its SVG's view box.
float PictureAspect(const std::string& sprite) {
    std::string error;
    const auto svg = engine::Content::ReadText(sprite, error);
    std::smatch m;
    if (!svg || !std::regex_search(*svg, m, std::regex(R"re(viewBox="0 0 ([0-9.]+) ([0-9.]+)")re"))) {
        ADD_FAILURE() << sprite << ": no view box " << error;
        return 0;
    }
    return std::stof(m[1]) / std::stof(m[2]);
}

using apptest::EveryScreen;
using apptest::Screen;

class Backdrops : public testing::TestWithParam<float> {
protected:
    void SetUp() override { engine::ReferenceFrame::SetHeight(GetParam()); }
    void TearDown() override { engine::ReferenceFrame::SetHeight(engine::ReferenceFrame::kDesignHeight); }
};

TEST_P(Backdrops, CoverEveryScreenAtThePicturesOwnShape) {
    const float height = GetParam();
    for (const Screen& s : EveryScreen()) {
        SCOPED_TRACE(s.name);
        auto runner = apptest::Start(s, 2);
        engine::Engine& e = runner->engine();
        int backgrounds = 0;
        e.ForEachObject(
            [&](engine::Object& o) {
                const auto* image = o.GetComponent<engine::Image>();
                const auto* sprite = o.GetComponent<engine::SpriteRenderer>();
                const std::string picture = image ? image->sprite : sprite ? sprite->sprite : "";
                if (picture.find("/background_") == std::string::npos) return;
                ++backgrounds;
                const auto r = engine::UiLayout::ScreenRect(o, e.FindFirst<engine::Camera>());
                ASSERT_TRUE(r) << o.name();
                EXPECT_LE(r->x, 0.01f) << picture;
                EXPECT_LE(r->y, 0.01f) << picture;
                EXPECT_GE(r->x + r->w, 1080 - 0.01f) << picture;
                EXPECT_GE(r->y + r->h, height - 0.01f) << picture;
                EXPECT_NEAR(r->w / r->h, PictureAspect(picture), 1e-3) << picture << " keeps its shape";
            },
            true);
        EXPECT_GE(backgrounds, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, Backdrops, testing::Values(1440.0f, 1920.0f, 2520.0f),
                         [](const testing::TestParamInfo<float>& info) { return std::to_string(static_cast<int>(info.param)); });

}  // namespace
