#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/script.h"
#include "platform/automation/script_host.h"
#include "platform/automation/script_player.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/frame_pacing.h"
#include "platform/runtime/game_host.h"
#include "platform/video/draw_list.h"

namespace engine {

// The application's loop, one for every backend (the window, the headless program, the browser and
// the tests' runner): it starts each game with its store, sound and folder, runs it a frame at a
// time, draws and captures, paces a window, plays a script, switches between games and works out
// the exit status. A frame:
//   1. the output's shape, then the backend's events (a key let go in the frame it went down in is
//      let go a frame later, so the press is seen);
//   2. the script's next commands (their input goes with this frame's);
//   3. the game's frame: a fixed time when headless, else the clock's time since the last frame;
//   4. drawing, the captures the game asked for (into its folder), the present; the sound device
//      starts once a frame has been shown;
//   5. what comes next: the window closed ends the run; a game that quit or asked for another game
//      is followed by what `next` says; the frame limit ends the run (a script not at its end yet
//      fails it).
class AppLoop : public ScriptHost {
public:
    // The screen list and start-up objects of a game by name (the empty name is the game picker),
    // without store, sound or folder, which the loop adds. nullopt with `error` set when it fails.
    using ConfigMaker = std::function<std::optional<GameHost::Config>(const std::string& game, std::string& error)>;
    // The game to run after `ended`: `asked` is the game it asked for (Application::StartGame), empty
    // when it quit. nullopt ends the run.
    using NextGame = std::function<std::optional<std::string>(const std::string& ended, const std::string& asked)>;

    struct Options {
        std::string game;  // the first game; empty for the picker
        NextGame next;     // none: the first game's quit ends the run
        std::optional<Script> script;
        // No player watching: frames of a fixed time, the fixed random seed, no pacing and
        // no links; the run ends with its script, and a capture that could
        // not be written fails it.
        bool headless = false;
        double frameTime = 1.0 / 60;  // headless
        long long maxFrames = 0;      // 0: no limit
        // Where a script's files go, and the captures of a game that has no folder of its own.
        std::filesystem::path dataDir;
        // Every game that keeps a folder in `dataDir`: a script writes over none of their stores,
        // logs or folders, whichever game (or the picker) is running.
        std::vector<std::string> games;
    };

    // A maker that hands out `config` once, for a run of a single game.
    static ConfigMaker Once(GameHost::Config config);

    AppLoop(Backend& backend, ConfigMaker make, Options options);
    ~AppLoop() override;
    AppLoop(const AppLoop&) = delete;
    AppLoop& operator=(const AppLoop&) = delete;

    // Start, frames until the run ends, paced when there is a player, then Finish.
    int Run();
    // Opens the backend and makes the first game; false (the status set, the reason reported)
    // when either fails.
    bool Start();
    // Runs one frame; false once the run is over. Frames can still be run after that (a test
    // looks on); the game stays until Finish.
    bool Frame();
    // Lets go of the game and the backend; the exit status.
    int Finish();

    // The player's settings, shared by every game of the run; null until the first game is made.
    AppSettings* appSettings() { return settings_.get(); }
    // The running game; null before Start and after a game that could not be started.
    GameHost* game() { return game_.get(); }
    const std::string& gameName() const { return current_; }
    int status() const { return status_; }

    // ScriptHost: what a script plays against.
    Engine& engine() override;
    void Inject(const BackendEvent& event) override;
    // Game time and, headless, the input clock keep rising across games (each engine starts at 0).
    double ScriptTime() override;
    double InputClock() override;
    bool Screenshot(const std::filesystem::path& file, std::string& error) override;
    std::filesystem::path DataDir() override { return options_.dataDir; }
    std::vector<std::filesystem::path> DataFiles() override;
    std::vector<std::filesystem::path> DataFolders() override;

private:
    struct Session {
        std::unique_ptr<GameHost> host;
        int status = 0;
        std::string error;
        std::string openElsewhere;  // the player's words when the game is open in another window
    };
    // A game with its store (status 2 when it cannot be opened), sound, folder, seed and links.
    Session MakeSession(const std::string& name);
    // The player's settings, read with the first game (after its store, whose faults come first).
    // Settings that cannot be opened end the run as a game's store does (status 2).
    bool OpenSettings(Session& s);
    // Opens the backend and makes the first game, alongside where the backend allows; false when
    // the backend did not open (`first` is then set only when it was made all the same).
    bool OpenWithFirstGame(std::optional<Session>& first, std::string& openError);
    // In place of a game open in another window, a screen saying so; false when it cannot be made.
    bool ShowRefusal(const std::string& said);
    // Delivers the backend's events; true when there were any.
    bool TakeInput();
    // The script's next commands; false when its end ends the run.
    bool TickScript();
    double NextFrameTime();
    void DrawAndPresent();
    // A save that failed: headless, reported and the run fails; in a window, a line on the screen.
    void TellSaveFailure();
    std::filesystem::path CaptureFile(const std::string& name) const;
    // What comes after the frame; false when the run is over.
    bool Continue();
    void SwitchTo(const std::string& name);
    bool AtFrameLimit();

    Backend& backend_;
    ConfigMaker make_;
    Options options_;
    std::string current_;
    std::unique_ptr<AppSettings> settings_;
    std::unique_ptr<GameHost> game_;
    std::optional<ScriptPlayer> player_;
    FramePacing pacing_;
    DrawList list_;
    std::vector<BackendEvent> heldKeyUps_;
    double clock_ = 0;  // game time of the games before this one
    double last_ = 0;   // the backend's clock at the last frame
    long long frames_ = 0;
    int status_ = 0;
    bool started_ = false;
    bool over_ = false;
    bool busy_ = false;
    bool soundStarted_ = false;
    bool captureFailed_ = false;
    bool saveFailed_ = false;  // headless: a run whose progress was not all saved fails
    int refused_ = 0;          // the status of a first game whose store was refused (its message shown instead)
};

}  // namespace engine
