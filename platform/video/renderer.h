#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/video/draw_list.h"

namespace engine {

// A drawing backend: draws a frame's list where it differs from the frame before, shows it, and can
// save what it last drew as a PNG file.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(const DrawList& list) = 0;
    // Whether the last Draw changed anything, i.e. whether Present shows something (read it before).
    virtual bool Changed() const = 0;
    virtual void Present() = 0;
    // Frames shown so far (presents that had something to show).
    virtual std::uint64_t Presents() const = 0;
    // Writes the last drawn frame at the reference resolution (or the output size) as PNG.
    virtual bool SavePng(const std::filesystem::path& file, std::string& error) = 0;
    // A game has closed: lets go of what was kept to draw its frames (pictures, texts, fonts), so
    // the next game does not carry it. The next frame is drawn whole.
    virtual void Forget() {}
};

}  // namespace engine
