/*
 * Shared helpers for the video tests: they start SDL without a display or sound device, build a
 * folder of fixtures, make draw commands and read rendered pixels back. A test calls StartSdl,
 * then MakeContent, before it draws pictures or text. The frame it gets from Read can be probed
 * pixel by pixel or reduced to a bounding box by InkOf.
 */
#pragma once
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/video/draw_list.h"
#include "platform/video/sdl_context.h"
#include "platform/video/sdl_png.h"
#include "platform/video/sdl_renderer.h"

namespace videotest {

// Pixels pinned to the software rasteriser; sound through SDL's silent driver so the mixer runs headless.
inline void StartSdl() {
    // The last argument 0 keeps a driver already set in the environment, so a caller can still
    // choose another one.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    std::string error;
    // These helpers run outside a test body's assertions, so a failed start ends the whole process
    // instead of failing one test.
    if (!engine::SdlContext::Init(false, error)) std::abort();
    engine::Log::SetEcho(false);
    engine::Log::Clear();
}

// A PNG file as an ARGB8888 surface (the caller frees it), or null.
inline SDL_Surface* LoadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    return engine::SdlPng::Decode(bytes, error);
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A content folder of tiny fixtures: a white square, a bar whose left half is red and right half
// blue, and a font.
inline std::filesystem::path MakeContent(const std::string& name) {
    auto dir = std::filesystem::path(PUZZLES_BINARY_DIR) / "video_test_content" / name;
    // copy_file below fails when its target exists, so leftovers of an earlier run must go first.
    // Tests that share a name would also share, and wipe, this folder.
    std::filesystem::remove_all(dir);
    WriteFile(dir / "sprites/white.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
              R"(<rect x="0" y="0" width="64" height="64" fill="#ffffff"/></svg>)");
    WriteFile(dir / "sprites/halves.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">)"
              R"(<rect x="0" y="0" width="32" height="32" fill="#ff0000"/>)"
              R"(<rect x="32" y="0" width="32" height="32" fill="#0000ff"/></svg>)");
    WriteFile(dir / "sprites/broken.svg", "this is not an image");
    auto shipped = std::filesystem::path(PUZZLES_SOURCE_CONTENT_DIR) / "fonts/DejaVuSans-Bold.ttf";
    // Either font ends up as fonts/test.ttf, the path that Text puts in its commands.
    std::filesystem::path font = std::filesystem::exists(shipped) ? shipped : std::filesystem::path(VIDEO_TEST_FONT);
    std::filesystem::create_directories(dir / "fonts");
    std::filesystem::copy_file(font, dir / "fonts/test.ttf");
    engine::Content::SetDirForTests(dir);
    return dir;
}

struct Frame {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    std::array<int, 4> At(int x, int y) const {
        // Four bytes a pixel, row by row: in a frame 10 wide, x 3 and y 2 start at byte (2 * 10 +
        // 3) * 4 = 92. Nothing checks the range, so x and y must lie inside the frame.
        const auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    std::array<int, 3> Rgb(int x, int y) const {
        auto c = At(x, y);
        return {c[0], c[1], c[2]};
    }
};

// The rows and columns of a frame that differ from its top-left pixel (the background).
struct Ink {
    // The starting values are inverted so that the first differing pixel replaces all four; a
    // frame of one colour keeps maxX and maxY at -1.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

inline Ink InkOf(const Frame& f) {
    Ink ink;
    // The corner pixel stands for the background, so a drawing that covers it would turn the
    // result inside out.
    const auto bg = f.Rgb(0, 0);
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.Rgb(x, y) != bg) {
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

inline Frame Read(engine::SdlRenderer& r) {
    Frame f;
    std::string error;
    if (!r.ReadPixels(f.rgba, f.width, f.height, error)) std::abort();
    return f;
}

inline engine::DrawCommand Fill(engine::Rect dest, engine::Color color) {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Fill;
    c.dest = dest;
    c.color = color;
    return c;
}

inline engine::DrawCommand Image(const std::string& path, engine::Rect dest, engine::Color tint = engine::Color::White()) {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Image;
    c.image = path;
    c.dest = dest;
    c.color = tint;
    return c;
}

inline engine::DrawCommand Text(const std::string& text, engine::Rect dest, float size = 60) {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Text;
    c.text = text;
    c.font = "fonts/test.ttf";
    c.fontSize = size;
    c.dest = dest;
    c.color = engine::Color::White();
    return c;
}

}  // namespace videotest
