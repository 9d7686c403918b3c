#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/runtime/game_host.h"

namespace engine {

// The application's frame loop on SDL: a window (or, headless, an offscreen surface and a fixed
// frame time), the progress store in the data directory, sound, and an optional script.
class SdlAppRunner {
public:
    struct Options {
        bool headless = false;
        std::optional<std::filesystem::path> script;
        std::filesystem::path dataDir;
        double frameTime = 1.0 / 60;     // headless
        // Stop after this many frames (0: no limit). A headless run without a script stops after 600.
        long long maxFrames = 0;
        // How a window is drawn: our compositor's frame through the window surface, or SDL's GL renderer.
        enum class Renderer { Surface, Gl };
        Renderer renderer = Renderer::Surface;
    };
    // Runs until the player quits, the window closes or the script ends; returns the exit status.
    static int Run(GameHost::Config config, const Options& options);
};

}  // namespace engine
