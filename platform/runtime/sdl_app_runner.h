#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/game_host.h"

namespace engine {

// The application's frame loop on SDL: a window (or, headless, an offscreen surface and a fixed
// frame time), each game's progress store in its folder of the data directory, sound, and an
// optional script. Several games can run one after another in the same window: a game picker asks
// for a game (Application::StartGame), and that game's quit comes back to the picker.
class SdlAppRunner {
public:
    // The screen list and start-up objects of a game by name, without store, sound or data directory
    // (the runner adds them). The empty name is the game picker. nullopt with `error` set when it fails.
    using ConfigMaker = std::function<std::optional<GameHost::Config>(const std::string& game, std::string& error)>;

    struct Options {
        bool headless = false;
        std::optional<std::filesystem::path> script;
        std::filesystem::path dataDir;
        // The game to start with; empty for the picker. A game given here quits the application.
        std::string game;
        double frameTime = 1.0 / 60;     // headless
        // Stop after this many frames (0: no limit). A headless run without a script stops after 600.
        long long maxFrames = 0;
        // How a window is drawn: our compositor's frame through the window surface, or SDL's GL renderer.
        enum class Renderer { Surface, Gl };
        Renderer renderer = Renderer::Surface;
    };
    // Runs until the player quits, the window closes or the script ends; returns the exit status.
    static int Run(const ConfigMaker& make, const Options& options);
};

}  // namespace engine
