#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/video/raster.h"

namespace engine {

// Composes a frame straight into an ARGB8888 pixel buffer: solid fills and rasters blended with
// premultiplied alpha, clipped to a rectangle. Only whole-pixel placement and nearest-pixel
// scaling: the caller hands in rasters made at the size they are shown, so most blits are 1:1.
// Fill and Draw only queue; Finish draws the queue band by band, so each band of the frame stays in
// the cache while everything on it is blended (a whole frame does not fit).
class Compositor {
public:
    struct Tint {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
    };

    Compositor(std::uint32_t* pixels, int width, int height, int pitch);

    // Later drawing stays inside this rectangle (and inside the buffer).
    void SetClip(int x, int y, int w, int h);
    void ClearClip() { SetClip(0, 0, width_, height_); }
    // A straight-alpha colour; `blend` false overwrites, alpha included.
    void Fill(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a, bool blend);
    // The raster's left `srcWidth` columns, stretched to (x, y, w, h), tinted and blended over the buffer.
    void Draw(std::shared_ptr<const Raster> raster, int srcWidth, int x, int y, int w, int h, Tint tint);
    // Draws what was queued, in order, and empties the queue.
    void Finish();

private:
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    struct Op {
        std::shared_ptr<const Raster> raster;  // none: a fill
        int srcWidth = 0, x = 0, y = 0, w = 0, h = 0;
        Tint tint;
        bool blend = false;
        Box clip;  // already cut to the op's own rectangle
    };
    std::uint32_t* RowAt(int y) { return pixels_ + static_cast<std::size_t>(y) * pitch_; }
    void FillNow(const Op& op, const Box& clip);
    // An overwriting fill, leaving out what the opaque draws queued after it will cover anyway.
    void FillVisible(std::size_t index, const Box& clip);
    bool Hides(const Op& op) const;
    void DrawNow(const Op& op, const Box& clip);

    std::uint32_t* pixels_;
    int width_, height_, pitch_;
    Box clip_;
    std::vector<Op> ops_;
    std::vector<std::size_t> hiders_;
    std::vector<std::pair<int, int>> hidden_;
    std::vector<int> columns_;
    std::vector<std::uint32_t> row_;
};

}  // namespace engine
