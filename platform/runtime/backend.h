#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/store/memory_store.h"
#include "platform/store/store.h"
#include "platform/video/backend_event.h"
#include "platform/video/draw_list.h"
#include "platform/video/renderer.h"

namespace engine {

// What a platform provides to the application, and all that the application's loop (AppLoop) asks
// of it: a window and its events, drawing and screen capture, sound, a progress store per game,
// links and a clock. The window and the headless program (SdlBackend, runtime/sdl_backend.*), the
// browser (WebBackend, runtime/web_backend.*) and the tests (HeadlessBackend) implement it; a new
// platform implements this page, and the loop, the games and their tests stay as they are.
//
// The loop calls, in order: Open (with PrepareFirstFrame on a second thread where OpensAlongside),
// TakeFirstFrame; then a frame at a time FitOutput, Poll, the game's frame, renderer()->Draw,
// captures through renderer()->SavePng, renderer()->Present, and between frames WaitForInput;
// Close at the end. MakeAudio, OpenStore and OpenUrl serve each game as it starts.
class Backend {
public:
    virtual ~Backend() = default;

    // ---- the window and its events ----
    // Opens the window (or the offscreen surface, or the page's canvas); false with `error` set.
    virtual bool Open(std::string& error) = 0;
    // Whether the first game may be made on a second thread while Open runs on this one (a window
    // takes about as long to open as the first screen takes to make).
    virtual bool OpensAlongside() const { return false; }
    // On that second thread, the first screen's drawing: a backend may read its pictures there.
    virtual void PrepareFirstFrame(const DrawList& first) { (void)first; }
    // Back on this thread, once both are done: takes in what PrepareFirstFrame made.
    virtual void TakeFirstFrame() {}
    // Before a frame's input: fits the reference frame to the output's shape (ReferenceFrame).
    virtual void FitOutput() {}
    // The events since the last call: touches and keys in reference pixels stamped with Now(),
    // the application going to the background and back, the window closed.
    virtual std::vector<BackendEvent> Poll() { return {}; }
    // Waits up to `seconds`, less when input comes (a window with nothing new to show).
    virtual void WaitForInput(double seconds) { (void)seconds; }
    // For a screen reader, after each frame: the screen's name and what was said since the last
    // frame (the page names its canvas and reads the words out); a backend without one ignores it.
    virtual void Describe(const std::string& name, const std::vector<std::string>& said) {
        (void)name;
        (void)said;
    }
    // Whether Describe reaches anyone: the loop finds the screen's name only for a backend that does.
    virtual bool Describes() const { return false; }
    // Tells whoever runs the application what went wrong (the terminal; the page).
    virtual void Report(const std::string& message) = 0;
    // The last game is gone: closes the window and lets go of the platform.
    virtual void Close() {}

    // ---- drawing and screen capture ----
    // What frames are drawn with and screenshots saved from; null when nothing is drawn.
    virtual Renderer* renderer() = 0;

    // ---- sound ----
    // A game's sound device, started (AudioDevice::Start) once the first frame is shown.
    virtual std::unique_ptr<AudioDevice> MakeAudio() = 0;

    // ---- the store ----
    // A game's progress store, and in `folder` where its analytics log and screenshots go (empty:
    // nowhere). Null with `error` set when the store cannot be opened; a platform where two copies
    // of a game could save over each other refuses the second one, saying that `title` is already open.
    virtual std::unique_ptr<Store> OpenStore(const std::string& game, const std::string& title, std::filesystem::path& folder,
                                             std::string& error) = 0;
    // What OpenStore's error begins with when the game is open in another window.
    static std::string OpenElsewhere(const std::string& title) { return title + " is already open in another window"; }

    // ---- the player's settings ----
    // The application's settings store (sound, music, motion, vibration), and in `where` what to
    // call it in messages. Null with `error` set when it cannot be opened. By default they live in
    // memory for the run.
    virtual std::unique_ptr<Store> OpenSettingsStore(std::string& where, std::string& error) {
        (void)error;
        where = "the settings";
        return std::make_unique<MemoryStore>();
    }
    // Whether the system asks for less motion, for a player who has not chosen.
    virtual bool PrefersReducedMotion() { return false; }
    // What makes the device vibrate for so many milliseconds; none where it cannot.
    virtual std::function<void(int milliseconds)> Vibrator() { return nullptr; }

    // ---- links ----
    // Hands a checked https address to the system's browser or store application, never through a
    // shell; false when nothing took it.
    virtual bool OpenUrl(const std::string& url) = 0;

    // ---- the clock ----
    // Seconds on the clock that events are stamped with; a frame's time is the difference.
    virtual double Now() = 0;
};

}  // namespace engine
