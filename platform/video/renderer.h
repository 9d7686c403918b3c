#pragma once
#include <filesystem>
#include <string>

#include "platform/video/draw_list.h"

namespace engine {

// A drawing backend: draws a frame's list and can save what it last drew as a PNG file.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(const DrawList& list) = 0;
    virtual void Present() = 0;
    // Writes the last drawn frame at the reference resolution (or the output size) as PNG.
    virtual bool SavePng(const std::filesystem::path& file, std::string& error) = 0;
};

}  // namespace engine
