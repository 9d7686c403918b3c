// The other way a web frame could be drawn: composed by our own compositor into a buffer (wasm
// SIMD) that the page then copies to its canvas. This times the composing half of it for a frame
// like Heistgrid's play screen at a phone's 1170 x 2532 device pixels: an opaque background, 44
// tiles, four characters, the bars' panels and buttons and eight labels, all with soft edges. The
// copy to the canvas is timed in the browser by bench/web_bench.js.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/video/compositor.h"
#include "platform/video/raster.h"

namespace {
using engine::Compositor;
using engine::Raster;

// A rounded square (or a disc) of one colour with an antialiased edge.
std::shared_ptr<const Raster> Shape(int w, int h, std::uint32_t rgb, float radius) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = std::max(0.0f, std::fabs(x + 0.5f - w / 2.0f) - (w / 2.0f - radius));
            float dy = std::max(0.0f, std::fabs(y + 0.5f - h / 2.0f) - (h / 2.0f - radius));
            float a = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            px[static_cast<std::size_t>(y) * w + x] = (static_cast<std::uint32_t>(a * 255) << 24) | rgb;
        }
    return std::make_shared<Raster>(Raster::FromStraight(px.data(), w, h, w));
}

double Now() { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

int main() {
    const int W = 1170, H = 2532;
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(W) * H);
    auto background = Shape(W, H, 0x202a52, 0.0f);
    auto tile = Shape(139, 139, 0xe8d2a0, 14);
    auto character = Shape(120, 130, 0x3050a0, 50);
    auto panel = Shape(325, 217, 0xf4ead0, 20);
    auto button = Shape(162, 162, 0x3a8ee8, 81);
    auto label = Shape(300, 60, 0xffffff, 12);
    std::vector<double> times;
    for (int run = 0; run < 120; ++run) {
        double t0 = Now();
        Compositor c(frame.data(), W, H, W);
        c.Draw(background, background->Width(), 0, 0, W, H, {});
        for (int r = 0; r < 8; ++r)
            for (int col = 0; col < 6; ++col)
                if ((r * 6 + col) % 12 != 5) c.Draw(tile, 139, 146 + col * 146, 700 + r * 146, 139, 139, {});
        for (int k = 0; k < 4; ++k) c.Draw(character, 120, 160 + k * 220 + run % 7, 900 + k * 146, 120, 130, {});
        for (int k = 0; k < 2; ++k) c.Draw(panel, 325, 225 + k * 395, 80, 325, 217, {});
        for (int k = 0; k < 4; ++k) c.Draw(button, 162, k < 2 ? 30 + k * 948 : 150 + (k - 2) * 700, k < 2 ? 100 : 2250, 162, 162, {});
        for (int k = 0; k < 8; ++k) c.Draw(label, 300, 100 + (k % 3) * 330, 340 + k * 250, 300, 60, {});
        c.Finish();
        times.push_back(Now() - t0);
    }
    std::sort(times.begin(), times.end());
    std::printf("compose a whole %d x %d frame: median %.2f ms (of %zu; fastest %.2f ms)\n", W, H, times[times.size() / 2],
                times.size(), times.front());
    return frame[12345] == 0xdeadbeef ? 1 : 0;  // the frame is used, so nothing is optimised away
}
