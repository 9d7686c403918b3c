#include "platform/runtime/sdl_app_runner.h"

#include <csignal>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/runtime/sdl_backend.h"

namespace engine {

namespace {
// Pictures' and texts' pixels are large blocks that come and go with screens and games. Left to
// itself the allocator soon serves such blocks from its heaps (and one heap per thread that read
// pictures), where what a closed game freed stays held; with a fixed threshold every such block is
// mapped on its own and goes back to the system when freed, and two heaps serve all threads.
void KeepLargeBlocksReturnable() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
}
}  // namespace

int SdlAppRunner::Run(const ConfigMaker& make, const AppLoop::NextGame& next, const Options& options) {
    KeepLargeBlocksReturnable();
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
    auto backend = SdlBackend::Create(
        {options.headless, options.renderer == Options::Renderer::Gl, options.dataDir, options.width, options.height}, error);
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
