#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/app_loop.h"

namespace engine {

// The program on SDL: the application's loop (AppLoop) on a window, or, headless, on an offscreen
// surface at a fixed frame time; each game's progress store in its folder of the data directory,
// sound, and an optional script. Several games can run one after another in the same window: a
// game picker asks for a game (Application::StartGame), and `next` says what follows a game.
class SdlAppRunner {
public:
    using ConfigMaker = AppLoop::ConfigMaker;

    struct Options {
        bool headless = false;
        std::optional<std::filesystem::path> script;
        std::filesystem::path dataDir;
        // The game to start with; empty for the picker.
        std::string game;
        // Every game of the build (their folders in the data directory are kept from scripts).
        std::vector<std::string> games;
        double frameTime = 1.0 / 60;     // headless
        // Stop after this many frames (0: no limit). A headless run without a script stops after 600.
        long long maxFrames = 0;
        // How a window is drawn: our compositor's frame through the window surface, or SDL's GL renderer.
        enum class Renderer { Surface, Gl };
        Renderer renderer = Renderer::Surface;
        // Headless: the offscreen surface's size in pixels.
        int width = 1080, height = 1920;
    };
    // Runs until the player quits, the window closes or the script ends; returns the exit status.
    static int Run(const ConfigMaker& make, const AppLoop::NextGame& next, const Options& options);
};

}  // namespace engine
