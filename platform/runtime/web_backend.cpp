/*
 * Joins the application's loop to the browser page. The page's touches, keys and visibility
 * changes become backend events in one queue, which the loop empties with Poll. Open starts the
 * taking of events and Close ends it, so input outside that span is dropped. In the other
 * direction, reports, spoken words, links and vibration go out through the page's puz_ functions.
 */
#include "platform/runtime/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "platform/audio/web_audio_device.h"
#include "platform/store/web_store.h"

extern "C" {
int puz_whole_frames();
void puz_open_url(const char* url);
void puz_fail(const char* message);
void puz_describe(const char* name, const char* said);
int puz_prefers_reduced_motion();
int puz_can_vibrate();
void puz_vibrate(int milliseconds);
}

namespace engine {

bool WebBackend::Open(std::string&) {
    renderer_.Fit();
    renderer_.SetWholeFrames(puz_whole_frames() != 0);
    taking_ = true;
    return true;
}

// Hands over the whole queue and leaves it empty, so each event is delivered once and in order of
// arrival.
std::vector<BackendEvent> WebBackend::Poll() { return std::exchange(queue_, {}); }

void WebBackend::Report(const std::string& message) { puz_fail(message.c_str()); }

void WebBackend::Describe(const std::string& name, const std::vector<std::string>& said) {
    // The page hears only changes: most frames say nothing and keep their name.
    if (name == lastName_ && said.empty()) return;
    lastName_ = name;
    std::string words;
    // Joined with single spaces into one string: "Paused" and "Score 3" go out as "Paused Score
    // 3".
    for (const std::string& s : said) words += (words.empty() ? "" : " ") + s;
    puz_describe(name.c_str(), words.c_str());
}

void WebBackend::Close() {
    taking_ = false;
    // Events that were queued but not yet polled are dropped too.
    queue_.clear();
}

std::unique_ptr<AudioDevice> WebBackend::MakeAudio() { return std::make_unique<WebAudioDevice>(); }

std::unique_ptr<Store> WebBackend::OpenStore(const std::string& game, const std::string&, std::filesystem::path& folder, std::string&) {
    // The browser keeps no files of ours: no analytics log, and screenshots are downloads.
    folder.clear();
    // The game's name leads its keys, which keeps the games of one site apart in the shared
    // storage.
    return std::make_unique<WebStore>(game + "/");
}

std::unique_ptr<Store> WebBackend::OpenSettingsStore(std::string& where, std::string&) {
    // Keys of their own beside the games' ("settings.sound"), shared by every game page of the site.
    where = "the settings in local storage";
    return std::make_unique<WebStore>("settings.");
}

bool WebBackend::PrefersReducedMotion() { return puz_prefers_reduced_motion() != 0; }

std::function<void(int)> WebBackend::Vibrator() {
    // An empty function, not one that does nothing, tells the caller that there is no vibration
    // here.
    if (puz_can_vibrate() == 0) return nullptr;
    return [](int milliseconds) { puz_vibrate(milliseconds); };
}

bool WebBackend::OpenUrl(const std::string& url) {
    puz_open_url(url.c_str());
    return true;
}

double WebBackend::Now() { return emscripten_get_now() / 1000.0; }

void WebBackend::Queue(const BackendEvent& e) {
    if (taking_) queue_.push_back(e);
}

void WebBackend::Touch(int type, long long finger, float x, float y, double time) {
    // 0 is down and 1 is move; any other value counts as up.
    const auto t = type == 0 ? BackendEvent::Type::TouchDown : type == 1 ? BackendEvent::Type::TouchMove : BackendEvent::Type::TouchUp;
    float rx = 0, ry = 0;
    renderer_.PageToReference(x, y, rx, ry);
    // A finger may leave the canvas during a drag: an x of -12 becomes 0, so the game gets
    // positions within the reference frame only.
    Queue(BackendEvent::Touch(t, std::clamp(rx, 0.0f, kReferenceWidth), std::clamp(ry, 0.0f, ReferenceFrame::Height()), time, finger));
}

void WebBackend::Key(bool down, const std::string& name) {
    Queue(BackendEvent::Key(down ? BackendEvent::Type::KeyDown : BackendEvent::Type::KeyUp, name, Now()));
}

void WebBackend::Visible(bool visible) {
    BackendEvent e;
    e.type = visible ? BackendEvent::Type::Resume : BackendEvent::Type::Pause;
    Queue(e);
}

}  // namespace engine
