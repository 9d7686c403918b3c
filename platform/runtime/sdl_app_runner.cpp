#include "platform/runtime/sdl_app_runner.h"

#include <csignal>
#include <cstdio>

#include "platform/runtime/sdl_backend.h"

namespace engine {

int SdlAppRunner::Run(const ConfigMaker& make, const AppLoop::NextGame& next, const Options& options) {
    // A write past a file size limit then fails like one on a full disk, and is reported as such,
    // instead of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    AppLoop::Options loop;
    // The whole script is checked before anything runs.
    if (options.script) {
        std::string error;
        loop.script = Script::Load(*options.script, error);
        if (!loop.script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    std::string error;
    auto backend = SdlBackend::Create({options.headless, options.renderer == Options::Renderer::Gl, options.dataDir}, error);
    if (!backend) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    loop.game = options.game;
    loop.next = next;
    loop.headless = options.headless;
    loop.frameTime = options.frameTime;
    loop.maxFrames = options.maxFrames > 0 ? options.maxFrames : (options.headless && !options.script ? 600 : 0);
    loop.dataDir = options.dataDir;
    loop.games = options.games;
    return AppLoop(*backend, make, std::move(loop)).Run();
}

}  // namespace engine
