// Every screen and every panel it keeps hidden, on phones from 4:3 to 21:9, read from the scene
// dump: the labels and buttons a player sees keep inside the screen and clear of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "every_screen.h"
#include "platform/automation/scene_dump.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_layout.h"
#include "platform/video/reference_frame.h"

namespace {

struct Part {
    std::string path;
    float x, y, w, h;
};

bool Within(const std::string& inner, const std::string& outer) { return inner.rfind(outer + "/", 0) == 0; }

// The shown labels (with text) and buttons of the interface, with the rectangles they are drawn in.
std::vector<Part> PartsOf(const nlohmann::json& dump) {
    std::vector<Part> out;
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (!o["shown"].get<bool>() || !o.contains("rect") || path.rfind("Canvas/", 0) != 0) continue;
        const auto& parts = o["components"];
        const bool button = std::find(parts.begin(), parts.end(), "Button") != parts.end();
        const bool label = o.contains("text") && !o["text"].get<std::string>().empty();
        if (!button && !label) continue;
        const auto& r = o["rect"];
        out.push_back({path, r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()});
    }
    return out;
}

// The topmost shown part of the canvas that covers the whole screen and takes its touches (a popup's
// shade): what lies before it is behind it. Empty when nothing covers the screen.
std::string CoverPath(engine::Engine& e) {
    engine::Object* canvas = e.FindPath("Canvas");
    std::string cover;
    for (std::size_t i = 0; canvas && i < canvas->ChildCount(); ++i) {
        engine::Object* o = canvas->Child(i);
        const auto* image = o->GetComponent<engine::Image>();
        if (!o->activeInHierarchy() || !image || !image->enabled() || !image->raycastTarget) continue;
        if (apptest::CoversScreen(*o)) cover = "Canvas/" + o->name();
    }
    return cover;
}

void ExpectApart(engine::Engine& e, float height) {
    auto parts = PartsOf(nlohmann::json::parse(engine::SceneDump::Json(e)));
    const std::string cover = CoverPath(e);
    if (!cover.empty()) std::erase_if(parts, [&](const Part& p) { return !Within(p.path, cover); });
    for (const Part& p : parts) {
        EXPECT_GE(p.x, -0.5f) << p.path;
        EXPECT_GE(p.y, -0.5f) << p.path;
        EXPECT_LE(p.x + p.w, 1080.5f) << p.path;
        EXPECT_LE(p.y + p.h, height + 0.5f) << p.path;
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const Part &a = parts[i], &b = parts[j];
            if (Within(a.path, b.path) || Within(b.path, a.path)) continue;  // a button's own label
            const bool overlap = a.x < b.x + b.w - 1 && b.x < a.x + a.w - 1 && a.y < b.y + b.h - 1 && b.y < a.y + a.h - 1;
            EXPECT_FALSE(overlap) << a.path << " and " << b.path << " overlap";
        }
}

class PartsApart : public testing::TestWithParam<float> {
protected:
    void SetUp() override { engine::ReferenceFrame::SetHeight(GetParam()); }
    void TearDown() override { engine::ReferenceFrame::SetHeight(engine::ReferenceFrame::kDesignHeight); }
};

TEST_P(PartsApart, OnEveryScreenAndEveryPanel) {
    const float height = GetParam();
    for (const apptest::Screen& s : apptest::EveryScreen()) {
        SCOPED_TRACE(s.name);
        auto runner = apptest::Start(s, 3);
        engine::Engine& e = runner->engine();
        ExpectApart(e, height);
        apptest::EachHiddenPanel(*runner, [&](engine::Object& panel) {
            SCOPED_TRACE(panel.name() + " shown");
            ExpectApart(e, height);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, PartsApart, testing::Values(1440.0f, 1920.0f, 2340.0f, 2520.0f),
                         [](const testing::TestParamInfo<float>& info) { return std::to_string(static_cast<int>(info.param)); });

}  // namespace
