// Every button and arrow that a screen shows, read from its scene dump, on phones from 4:3 to 21:9:
// a finger-sized touch area (44 CSS pixels both ways on a phone 360 CSS pixels wide), inside the
// screen, and no two of them reaching over each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "every_screen.h"
#include "platform/automation/scene_dump.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_router.h"
#include "platform/ui/ui_layout.h"
#include "platform/video/reference_frame.h"

namespace {

using apptest::EveryScreen;
using apptest::Screen;

struct Target {
    std::string path;
    float x, y, w, h;
    bool arrow;
};

bool Has(const nlohmann::json& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The shown buttons (their touch area where the dump gives one) and the arrows (their collider).
std::vector<Target> TargetsOf(const nlohmann::json& dump) {
    std::vector<Target> out;
    for (const auto& o : dump["objects"]) {
        if (!o["shown"].get<bool>() || !o.contains("rect")) continue;
        const auto& parts = o["components"];
        if (!Has(parts, "Button") && !Has(parts, "DirectionalArrows")) continue;
        const auto& r = o.contains("touch") ? o["touch"] : o["rect"];
        out.push_back({o["path"].get<std::string>(), r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>(),
                       !Has(parts, "Button")});
    }
    return out;
}

bool Within(const std::string& inner, const std::string& outer) { return inner.rfind(outer + "/", 0) == 0; }

// Whether a touch at the middle of a button reaches it (not a popup's cover in front of it).
bool Reached(engine::Engine& e, const Target& t) {
    engine::Object* o = e.FindPath(t.path);
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!button) return false;
    engine::UiRouter router(e);
    router.TouchDown(t.x + t.w / 2, t.y + t.h / 2);
    const bool reached = button->pressed();
    button->SetPressed(false);
    return reached;
}

class TouchTargets : public testing::TestWithParam<float> {
protected:
    void SetUp() override { engine::ReferenceFrame::SetHeight(GetParam()); }
    void TearDown() override { engine::ReferenceFrame::SetHeight(engine::ReferenceFrame::kDesignHeight); }
};

void ExpectFingerSized(engine::Engine& e, float height, bool somethingToTap) {
    const auto targets = TargetsOf(nlohmann::json::parse(engine::SceneDump::Json(e)));
    if (somethingToTap) {
        EXPECT_FALSE(targets.empty()) << "every screen has something to tap";
    }
    for (const Target& t : targets) {
        EXPECT_GE(t.w, engine::UiLayout::kMinTouchSize - 0.5f) << t.path << " is too narrow to touch";
        EXPECT_GE(t.h, engine::UiLayout::kMinTouchSize - 0.5f) << t.path << " is too low to touch";
        EXPECT_GE(t.x, -0.5f) << t.path;
        EXPECT_GE(t.y, -0.5f) << t.path;
        EXPECT_LE(t.x + t.w, 1080.5f) << t.path;
        EXPECT_LE(t.y + t.h, height + 0.5f) << t.path;
    }
    // What a player can touch now: the arrows, and the buttons not behind a popup's cover.
    std::vector<Target> live;
    for (const Target& t : targets)
        if (t.arrow || Reached(e, t)) live.push_back(t);
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            const Target &a = live[i], &b = live[j];
            if (Within(a.path, b.path) || Within(b.path, a.path)) continue;  // a button on its panel
            if (a.arrow && b.arrow) continue;  // neighbouring arrows share their rim: the nearer one takes it
            const bool overlap = a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f &&
                                 b.y < a.y + a.h - 0.5f;
            EXPECT_FALSE(overlap) << a.path << " and " << b.path << " reach over each other";
        }
}

TEST_P(TouchTargets, AreFingerSizedOnTheScreenAndApart) {
    const float height = GetParam();
    for (const Screen& s : EveryScreen()) {
        SCOPED_TRACE(s.name);
        auto runner = apptest::Start(s, 3);
        engine::Engine& e = runner->engine();
        ExpectFingerSized(e, height, true);
        apptest::EachHiddenPanel(*runner, [&](engine::Object& panel) {
            SCOPED_TRACE(panel.name() + " shown");
            ExpectFingerSized(e, height, false);
        });
    }
}

// 3:4 (and every wider screen, which shows it between bars), 9:16, 9:19.5 and 9:21.
INSTANTIATE_TEST_SUITE_P(Heights, TouchTargets, testing::Values(1440.0f, 1920.0f, 2340.0f, 2520.0f),
                         [](const testing::TestParamInfo<float>& info) { return std::to_string(static_cast<int>(info.param)); });

}  // namespace
