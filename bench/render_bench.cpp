// CPU time per frame of the offscreen renderer: 100 SVG sprites of a few files and sizes and 30 text
// labels, 5 of them counters that change every frame. Each frame is timed on its own and the median
// is reported as the counter `median_ms` (goal: at most 2 ms at 1080 x 1920).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/video/sdl_renderer.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Drawing is single-threaded and bound by the CPU, so a steady clock around one frame is its CPU
// time (the thread clock of this kernel ticks too coarsely for single frames); the CPU column of
// the report is the mean from the thread clock.
double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The shipped sprites when they are there, else small ones made here; the shipped font when content
// has one, else the system's sans font named by fontconfig.
class BenchContent {
public:
    BenchContent() {
        std::string pattern = (fs::temp_directory_path() / "render_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        dir_ = pattern;
        // Taken once: each run points Content at its own folder, which is gone by the next run.
        static const fs::path shipped = Content::Dir();
        const char* names[] = {"sprites/heistgrid/tile.svg", "sprites/heistgrid/coin.svg",
                               "sprites/heistgrid/thief.svg", "sprites/heistgrid/cop.svg",
                               "sprites/ui/button_green.svg", "sprites/ui/icon_pause.svg",
                               "sprites/ui/panel.svg",         "sprites/ui/star_filled.svg"};
        int made = 0;
        for (const char* n : names) {
            std::error_code ec;
            fs::create_directories((dir_ / n).parent_path(), ec);
            if (fs::exists(shipped / n)) {
                fs::copy_file(shipped / n, dir_ / n, ec);
            } else {
                // A gradient circle on a rounded square: some work for the rasteriser.
                std::ofstream(dir_ / n) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" "
                                           "viewBox=\"0 0 128 128\"><defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" "
                                           "x2=\"0\" y2=\"1\"><stop offset=\"0%\" stop-color=\"#"
                                        << (made % 2 ? "ffcc00" : "33aaff")
                                        << "\"/><stop offset=\"100%\" stop-color=\"#224466\"/></linearGradient></defs>"
                                           "<rect x=\"4\" y=\"4\" width=\"120\" height=\"120\" rx=\"16\" fill=\"url(#g)\"/>"
                                           "<circle cx=\"64\" cy=\"64\" r=\"40\" fill=\"#ffffff\" opacity=\"0.6\"/></svg>";
                ++made;
            }
            sprites_.push_back(n);
        }
        fs::create_directories(dir_ / "fonts");
        std::error_code ec;
        if (fs::exists(shipped / "fonts/DejaVuSans-Bold.ttf")) {
            fs::copy_file(shipped / "fonts/DejaVuSans-Bold.ttf", dir_ / "fonts/bench.ttf", ec);
        } else if (FILE* p = popen("fc-match -f '%{file}' 'DejaVu Sans:style=Bold'", "r")) {
            char buf[1024] = {};
            size_t n = fread(buf, 1, sizeof buf - 1, p);
            pclose(p);
            fs::copy_file(std::string(buf, n), dir_ / "fonts/bench.ttf", ec);
        }
        shippedSprites_ = made == 0;
        Content::SetDirForTests(dir_);
    }
    ~BenchContent() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    const std::vector<std::string>& Sprites() const { return sprites_; }
    bool ShippedSprites() const { return shippedSprites_; }

private:
    fs::path dir_;
    std::vector<std::string> sprites_;
    bool shippedSprites_ = false;
};

DrawList MakeList(const std::vector<std::string>& sprites) {
    DrawList list;
    list.background = Color::FromBytes(30, 36, 60);
    // A board of 7 x 7 tiles, things on it, and the interface around it.
    for (int i = 0; i < 100; ++i) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Image;
        if (i < 49) {
            c.image = sprites[0];
            c.dest = {90.0f + (i % 7) * 130, 500.0f + (i / 7) * 130, 128, 128};
        } else {
            c.image = sprites[1 + i % (sprites.size() - 1)];
            float size = 60.0f + (i * 37) % 240;
            c.dest = {float((i * 97) % 900), float((i * 173) % 1700), size, size};
            c.rotation = (i % 10 == 0) ? 15.0f : 0.0f;
            c.flipX = i % 7 == 0;
        }
        list.commands.push_back(c);
    }
    for (int i = 0; i < 30; ++i) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        c.font = "fonts/bench.ttf";
        c.text = i < 5 ? "0" : "Label " + std::to_string(i);
        c.fontSize = 36.0f + (i % 4) * 12;
        c.dest = {40.0f + (i % 3) * 340, 60.0f + (i / 3) * 180, 320, 80};
        if (i % 6 == 0) {
            c.outline = Color::Black();
            c.outlineWidth = 3;
        }
        list.commands.push_back(c);
    }
    return list;
}

void BM_RenderFrame(benchmark::State& state) {
    Log::SetEcho(false);
    BenchContent content;
    std::string error;
    auto renderer = SdlRenderer::CreateOffscreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    DrawList list = MakeList(content.Sprites());
    renderer->Draw(list);  // first frame loads and rasterises everything
    if (!Log::Errors().empty()) {
        state.SkipWithError(Log::Errors().front().c_str());
        return;
    }
    std::vector<double> frames;
    long counter = 0;
    for (auto _ : state) {
        ++counter;
        for (int i = 0; i < 5; ++i) list.commands[100 + i].text = std::to_string(counter * 5 + i);
        double t0 = Seconds();
        renderer->Draw(list);
        renderer->Present();
        frames.push_back(Seconds() - t0);
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2] * 1e3;
        state.counters["p90_ms"] = frames[frames.size() * 9 / 10] * 1e3;
    }
    state.counters["shipped_sprites"] = content.ShippedSprites() ? 1 : 0;
}
BENCHMARK(BM_RenderFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
