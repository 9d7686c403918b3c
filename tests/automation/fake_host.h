#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/automation/script_host.h"
#include "platform/automation/script_player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/video/camera.h"

// A frame loop stand-in over a real engine holding a small screen:
//   Canvas (Canvas)
//     Panel (RectTransform 400x200, 100 right and 300 up of centre; Image) -> rect [440, 560, 400, 200]
//       Title (RectTransform 300x100; Text "Hello\nWorld")                -> rect [490, 610, 300, 100]
//     Hidden (RectTransform; switched off)
//   MainCamera  (Camera, 192 pixels a unit)                                -> no rect
//   Thief (SpriteRenderer 1x1 at x = 1)                                    -> rect [636, 864, 192, 192]
class FakeHost : public engine::ScriptHost {
public:
    struct Sent {
        engine::BackendEvent event;
        unsigned long long frame;  // the engine's frame count when it was injected
    };

    FakeHost() {
        using namespace engine;
        Log::SetEcho(false);
        Log::Clear();
        e.SetScreens({ScreenDef{"play", [](Engine& en) {
            Object* canvas = en.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            Object* panel = en.CreateObject("Panel", canvas);
            panel->AddComponent<RectTransform>()->size = {400, 200};
            panel->SetLocalPosition({100, 300, 0});
            panel->AddComponent<Image>()->sprite = "sprites/ui/panel.svg";
            Object* title = en.CreateObject("Title", panel);
            title->AddComponent<RectTransform>()->size = {300, 100};
            title->AddComponent<Text>()->text = "Hello\nWorld";
            Object* hidden = en.CreateObject("Hidden", canvas);
            hidden->AddComponent<RectTransform>();
            hidden->SetActive(false);
            Object* cam = en.CreateObject("MainCamera");
            cam->AddComponent<Camera>();
            cam->SetLocalPosition({0, 0, -10});
            Object* thief = en.CreateObject("Thief");
            thief->AddComponent<SpriteRenderer>()->sprite = "sprites/heistgrid/thief.svg";
            thief->SetLocalPosition({1, 0, 0});
        }}});
        e.LoadScreen(0);
        e.ApplyPendingLoad();
    }

    engine::Engine& engine() override { return e; }
    void Inject(const engine::BackendEvent& ev) override { sent.push_back({ev, e.frameCount()}); }
    // Deliberately not the game clock, so stamps are shown to come from here.
    double InputClock() override { return 100.0 + static_cast<double>(e.frameCount()) / 60.0; }
    bool Screenshot(const std::filesystem::path& file, std::string& error) override {
        shots.push_back(file);
        if (failShots) error = "no renderer";
        return !failShots;
    }
    std::filesystem::path DataDir() override { return dataDir; }

    // Ticks and steps at 60 frames a second until the script ends (or `maxFrames` pass).
    void Run(engine::ScriptPlayer& p, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !p.finished(); ++i) {
            p.Tick();
            if (p.finished()) break;
            e.Step(1.0 / 60.0);
        }
    }

    engine::Engine e;
    std::vector<Sent> sent;
    std::vector<std::filesystem::path> shots;
    bool failShots = false;
    std::filesystem::path dataDir = std::filesystem::path(PUZZLES_BINARY_DIR) / "automation_test_data";
};

inline engine::Script MustParse(const std::string& text) {
    std::string error;
    auto s = engine::Script::Parse(text, "play.txt", error);
    if (!s) throw std::runtime_error(error);
    return *s;
}
