/*
 * Runs one game from the browser's frame callback, with a single Loop object shared between that
 * callback and the puz_ functions the page calls. Run stores the configuration, has the page
 * preload and listen, and registers Frame. Frame polls until the page is ready, has Start create
 * the host, and from then on advances, collects and draws it. Input goes straight to the host,
 * except a key release that is held back until the next frame has run. A failed start or a quit
 * sets a flag that makes later frames do nothing.
 */
#include "platform/runtime/web_app_runner.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <set>

#include "platform/audio/web_audio_device.h"
#include "platform/automation/scene_dump.h"
#include "platform/core/log.h"
#include "platform/runtime/ad_card.h"
#include "platform/store/web_store.h"
#include "platform/video/web_renderer.h"

extern "C" {
void puz_preload(const char* otherGames);
int puz_ready();
void puz_listen();
void puz_game_name(char* out, int size);
void puz_open_url(const char* url);
void puz_fail(const char* message);
void puz_leave();
int puz_whole_frames();
}

namespace engine {
namespace {

struct Loop {
    GameHost::Config config;
    std::string game;
    std::unique_ptr<GameHost> host;
    WebRenderer renderer;
    DrawList list;
    // A key let go in the frame it went down in is let go a frame later, so the press is seen.
    std::set<std::string> downThisFrame;
    std::vector<BackendEvent> nextFrame;
    double last = 0;
    bool started = false;
    bool over = false;
};
// Null until Run. The page's calls check it, directly or through Inject. It lives on the heap
// because Run returns while the browser goes on calling Frame.
Loop* loop = nullptr;

void Start(Loop& l) {
    l.config.store = std::make_unique<WebStore>(l.game + "/");
    l.config.audio = std::make_unique<WebAudioDevice>();
    std::string error;
    // The configuration is moved out here, so Start can't be repeated with it; on failure the over
    // flag keeps Frame from trying again.
    l.host = GameHost::Create(std::move(l.config), error);
    if (!l.host) {
        WebAppRunner::Fail(error);
        l.over = true;
        return;
    }
    GameHost& game = *l.host;
    game.ads().SetPresenter([&game] { AdCard::Show(game.engine()); });
    game.application().SetUrlOpener([](const std::string& url) {
        puz_open_url(url.c_str());
        return true;
    });
    // The clock starts after loading, so the first step doesn't include the time spent waiting for
    // content.
    l.last = emscripten_get_now();
    l.started = true;
}

void Frame() {
    Loop& l = *loop;
    if (l.over) return;
    if (!l.started) {
        if (!puz_ready()) return;
        l.renderer.Fit();
        l.renderer.SetWholeFrames(puz_whole_frames() != 0);
        Start(l);
        if (!l.started) return;
    }
    l.renderer.Fit();
    const double now = emscripten_get_now();
    // Milliseconds become seconds, held to at most 0.1: a 16 ms gap gives 0.016, while a 5 s stall
    // gives 0.1 instead of one huge step.
    const double dt = std::clamp((now - l.last) / 1000.0, 0.0, 0.1);
    l.last = now;
    l.host->Frame(dt);
    l.downThisFrame.clear();
    // Held releases go in after the host's frame has seen the press, so the following frame sees
    // the release.
    for (const auto& e : l.nextFrame) l.host->Inject(e);
    l.nextFrame.clear();
    l.host->Collect(l.list);
    l.renderer.Draw(l.list);
    // Captures come after Draw so that they show this frame; taking them empties the queue.
    for (const std::string& name : l.host->application().TakePendingCaptures()) {
        std::string why;
        if (!l.renderer.SavePng(name, why)) Log::Error(why);
    }
    if (l.host->quitRequested()) {
        l.over = true;
        emscripten_cancel_main_loop();
        puz_leave();
    }
}

void Inject(BackendEvent e) {
    if (loop && loop->host) loop->host->Inject(e);
}
}  // namespace

std::string WebAppRunner::GameName() {
    // Zero-filled, so the name is empty if the page writes nothing.
    char name[64] = {0};
    puz_game_name(name, sizeof name);
    return name;
}

void WebAppRunner::Fail(const std::string& message) { puz_fail(message.c_str()); }

void WebAppRunner::Run(GameHost::Config config, const std::string& game, const std::vector<std::string>& otherGames) {
    loop = new Loop{};
    loop->config = std::move(config);
    loop->game = game;
    std::string others;
    // Names are joined by line breaks without a trailing one: a and b give "a\nb", and no names
    // give an empty text.
    for (const auto& g : otherGames) others += (others.empty() ? "" : "\n") + g;
    puz_preload(others.c_str());
    puz_listen();
    // A rate of 0 means the browser's animation frames; the last 0 makes the call return to its
    // caller.
    emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace engine

// The page's input, from the listeners of web_library.js. Positions are CSS pixels in the canvas.
extern "C" {
EMSCRIPTEN_KEEPALIVE void puz_touch(int type, int finger, float x, float y, double time) {
    using engine::BackendEvent;
    if (!engine::loop) return;
    BackendEvent e;
    e.type = type == 0 ? BackendEvent::Type::TouchDown : type == 1 ? BackendEvent::Type::TouchMove : BackendEvent::Type::TouchUp;
    engine::loop->renderer.PageToReference(x, y, e.x, e.y);
    // A finger dragged off the canvas stays at its edge: an x of -5 becomes 0.
    e.x = std::clamp(e.x, 0.0f, engine::kReferenceWidth);
    e.y = std::clamp(e.y, 0.0f, engine::ReferenceFrame::Height());
    e.finger = finger;
    e.time = time;
    engine::Inject(e);
}

EMSCRIPTEN_KEEPALIVE void puz_key(int down, const char* name) {
    if (!engine::loop || !engine::loop->host) return;
    engine::BackendEvent e;
    e.type = down ? engine::BackendEvent::Type::KeyDown : engine::BackendEvent::Type::KeyUp;
    e.key = name;
    e.time = emscripten_get_now() / 1000.0;
    auto& l = *engine::loop;
    if (down) {
        l.downThisFrame.insert(e.key);
    } else if (l.downThisFrame.count(e.key)) {
        // Press and release both came since the last frame, so the release waits in nextFrame.
        l.nextFrame.push_back(e);
        return;
    }
    engine::Inject(e);
}

// The scene as the automation's dump gives it, with the reference frame's size: what the browser
// tests read to find where to touch. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* puz_scene() {
    static std::string json;
    // The JSON literal null lets the page parse the reply even before a host exists.
    if (!engine::loop || !engine::loop->host) return "null";
    json = "{\"width\":" + std::to_string(engine::kReferenceWidth) + ",\"height\":" +
           std::to_string(engine::ReferenceFrame::Height()) +
           ",\"dump\":" + engine::SceneDump::Json(engine::loop->host->engine()) + "}";
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE void puz_visible(int visible) {
    engine::BackendEvent e;
    e.type = visible ? engine::BackendEvent::Type::Resume : engine::BackendEvent::Type::Pause;
    engine::Inject(e);
}
}
