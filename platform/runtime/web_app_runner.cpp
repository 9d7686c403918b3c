#include "platform/runtime/web_app_runner.h"

#include <emscripten.h>

#include <memory>

#include "platform/automation/scene_dump.h"
#include "platform/runtime/app_loop.h"
#include "platform/runtime/web_backend.h"

extern "C" {
void puz_preload(const char* otherGames);
int puz_ready();
void puz_listen();
void puz_game_name(char* out, int size);
void puz_fail(const char* message);
void puz_leave();
}

namespace engine {
namespace {

// The page's one run, alive as long as the page.
struct Page {
    WebBackend backend;
    std::unique_ptr<AppLoop> loop;
    bool started = false;
    bool over = false;
};
Page* page = nullptr;

void Tick() {
    Page& p = *page;
    if (p.over) return;
    if (!p.started) {
        if (!puz_ready()) return;
        if (!p.loop->Start()) {
            p.backend.Close();
            p.over = true;
            return;
        }
        p.started = true;
    }
    if (p.loop->Frame()) return;
    // The game was quit: back to the site's start page. The game stays for a last look at its scene.
    p.backend.Close();
    p.over = true;
    emscripten_cancel_main_loop();
    puz_leave();
}

GameHost* Running() { return page && page->started ? page->loop->game() : nullptr; }
}  // namespace

std::string WebAppRunner::GameName() {
    // Zero-filled, so the name is empty if the page writes nothing.
    char name[64] = {0};
    puz_game_name(name, sizeof name);
    return name;
}

void WebAppRunner::Fail(const std::string& message) { puz_fail(message.c_str()); }

void WebAppRunner::Run(GameHost::Config config, const std::string& game, const std::vector<std::string>& otherGames) {
    page = new Page{};
    AppLoop::Options options;
    options.game = game;
    page->loop = std::make_unique<AppLoop>(page->backend, AppLoop::Once(std::move(config)), std::move(options));
    std::string others;
    for (const auto& g : otherGames) others += (others.empty() ? "" : "\n") + g;
    puz_preload(others.c_str());
    puz_listen();
    emscripten_set_main_loop(Tick, 0, 0);
}

}  // namespace engine

// The page's input, from the listeners of web_library.js. Positions are CSS pixels in the canvas.
extern "C" {
EMSCRIPTEN_KEEPALIVE void puz_touch(int type, int finger, float x, float y, double time) {
    if (engine::page) engine::page->backend.Touch(type, finger, x, y, time);
}

EMSCRIPTEN_KEEPALIVE void puz_key(int down, const char* name) {
    if (engine::page) engine::page->backend.Key(down != 0, name);
}

// The scene as the automation's dump gives it, with the reference frame's size: what the browser
// tests read to find where to touch. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* puz_scene() {
    static std::string json;
    engine::GameHost* game = engine::Running();
    if (!game) return "null";
    json = "{\"width\":" + std::to_string(engine::kReferenceWidth) + ",\"height\":" +
           std::to_string(engine::ReferenceFrame::Height()) + ",\"dump\":" + engine::SceneDump::Json(game->engine()) + "}";
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE void puz_visible(int visible) {
    if (engine::page) engine::page->backend.Visible(visible != 0);
}
}
