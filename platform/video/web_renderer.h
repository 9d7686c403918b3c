#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "platform/video/draw_list.h"
#include "platform/video/renderer.h"

namespace engine {

// Draws a DrawList on the page's canvas with Canvas 2D: pictures are rasterised by the browser's
// SVG renderer at their shown size in device pixels and kept, text is drawn in the shipped fonts.
// The canvas has the screen's device pixels; the reference frame (1080 wide, its height following
// the canvas's aspect) fills it. Only what changed since the last frame is drawn again, inside a few
// separate rectangles around it (a timer's tick and a sliding tile are two), each cut to the frame;
// a frame in which nothing changed draws nothing at all.
class WebRenderer : public Renderer {
public:
    // Matches the canvas to its size on the page and the reference frame to its aspect; returns
    // whether anything changed. Call before a frame's input is read.
    bool Fit();
    // Reference pixels for a point in the canvas's CSS pixels.
    void PageToReference(float pageX, float pageY, float& refX, float& refY) const;

    void Draw(const DrawList& list) override;
    bool Changed() const override { return drewLast_; }
    // The page shows what is drawn on its canvas: a draw that drew something is a present.
    void Present() override {}
    std::uint64_t Presents() const override { return presents_; }
    // Hands the player the canvas as a PNG file of this name (a download).
    bool SavePng(const std::filesystem::path& file, std::string& error) override;

    // Every changed frame drawn whole instead of only where it changed (for measuring what that saves).
    void SetWholeFrames(bool on) { wholeFrames_ = on; }

    // Whether the last Draw drew anything, and the share of the canvas it drew (0 to 1).
    bool drewLast() const { return drewLast_; }
    float drawnShare() const { return drawnShare_; }

private:
    struct Placement {
        float scale = 1, offsetX = 0, offsetY = 0;
    };
    Placement Place() const;
    void DrawCommandNow(const DrawCommand& c);
    void ReportOnce(const std::string& path, const std::string& problem);

    float cssWidth_ = 0, cssHeight_ = 0, pixelWidth_ = 0, pixelHeight_ = 0;
    bool sizeChanged_ = true;
    bool wholeFrames_ = false;
    DrawList last_;
    bool hasLast_ = false;
    std::string barsImage_;  // the backdrop the bars show (empty: black, or no bars)
    bool drewLast_ = false;
    float drawnShare_ = 0;
    std::uint64_t presents_ = 0;
    std::set<std::string> reported_;
};

}  // namespace engine
