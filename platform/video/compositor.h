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
//
// The buffer is taken to hold the previous Finish's frame: Finish compares the new queue with the
// previous one and draws only the rectangles where something differs (nothing at all for an
// unchanged frame). Whoever writes into the buffer behind the compositor's back calls Invalidate.
// A frame must cover its whole area with overwriting fills first, so that any part of it can be
// drawn again on its own.
class Compositor {
public:
    struct Tint {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        bool operator==(const Tint&) const = default;
    };
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool operator==(const Box&) const = default;
        bool Empty() const { return x0 >= x1 || y0 >= y1; }
        long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    };

    Compositor(std::uint32_t* pixels, int width, int height, int pitch);

    // Later drawing stays inside this rectangle (and inside the buffer).
    void SetClip(int x, int y, int w, int h);
    void ClearClip() { SetClip(0, 0, width_, height_); }
    // A straight-alpha colour; `blend` false overwrites, alpha included.
    void Fill(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a, bool blend);
    // The raster's left `srcWidth` columns, stretched to (x, y, w, h), tinted and blended over the buffer.
    void Draw(std::shared_ptr<const Raster> raster, int srcWidth, int x, int y, int w, int h, Tint tint);
    // Draws what was queued, in order, where it differs from the previous frame, and empties the queue.
    void Finish();
    // The next Finish draws the whole buffer.
    void Invalidate() { whole_ = true; }
    // What the last Finish drew: a few rectangles, none when the frame was unchanged.
    const std::vector<Box>& Damage() const { return damage_; }

    // At most this many damage rectangles; nearby ones are merged.
    static constexpr std::size_t kMaxDamage = 8;

private:
    struct Op {
        // None: a fill. The previous frame's ops keep only the raster's id, so a picture that is no
        // longer drawn is freed with the frame that stopped drawing it, not a frame later.
        std::shared_ptr<const Raster> raster;
        std::uint64_t rasterId = 0;
        int srcWidth = 0, x = 0, y = 0, w = 0, h = 0;
        Tint tint;
        bool blend = false;
        Box clip;  // already cut to the op's own rectangle
        bool operator==(const Op& o) const {
            return rasterId == o.rasterId && srcWidth == o.srcWidth && x == o.x && y == o.y && w == o.w && h == o.h &&
                   tint == o.tint && blend == o.blend && clip == o.clip;
        }
    };
    // Fills damage_ from the differences between ops_ and previous_.
    void FindDamage();
    void AddDamage(const Box& box);
    void Compose(const Box& area);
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
    std::vector<Op> previous_;
    std::vector<Box> damage_;
    bool whole_ = true;
    std::vector<std::size_t> hiders_;
    std::vector<std::pair<int, int>> hidden_;
    std::vector<int> columns_;
    std::vector<std::uint32_t> row_;
};

}  // namespace engine
