/*
 * Premultiplies straight-alpha pixels once as they come in, then copies or resamples them without
 * changing their colours again. Whether a raster comes from rows put together, a crop or a turn,
 * its pixels are filled first and Analyse runs last, since the row spans and the opaque flag
 * describe the finished pixels. A new way of filling pixels_ has to end the same way, or the span
 * accessors would index an empty vector.
 */
#include "platform/video/raster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

// Each channel becomes c * a / 255, rounded, without a division: the added 128 rounds, and the
// second shift makes up for dividing by 256. With c = 255 and a = 128, t is 32768 and the result
// 128, where a bare shift of 32640 would give 127.
std::uint32_t Premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto mul = [a](std::uint32_t c) {
        std::uint32_t t = c * a + 128;
        return (t + (t >> 8)) >> 8;
    };
    return (a << 24) | (mul((p >> 16) & 255) << 16) | (mul((p >> 8) & 255) << 8) | mul(p & 255);
}
}  // namespace

void Raster::PutStraight(const std::uint32_t* src, std::uint32_t* dst, int width, bool redBlueSwapped) {
    if (redBlueSwapped) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = src[x];
            // Red and blue change places before the multiplication, alpha and green stay:
            // 0x80112233 becomes 0x80332211.
            dst[x] = Premultiply((p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16));
        }
    } else {
        for (int x = 0; x < width; ++x) dst[x] = Premultiply(src[x]);
    }
}

// The counter is atomic because rasters may be made on several threads at once; ids start at 1.
Raster::Raster() {
    static std::atomic<std::uint64_t> made{0};
    id_ = ++made;
}

Raster Raster::FromStraight(const std::uint32_t* pixels, int width, int height, int pitch, bool redBlueSwapped) {
    Rows rows(width, height);
    rows.Put(0, height, pixels, pitch, redBlueSwapped);
    return std::move(rows).Finish();
}

Raster::Rows::Rows(int width, int height)
    : pixels_(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0)),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)) {}

// Source rows above the raster are skipped, not shifted: with y = -2, source row 2 lands in row 0.
// No lock is taken, so threads must write separate rows, and all must be done before Finish moves
// the pixels out.
void Raster::Rows::Put(int y, int rows, const std::uint32_t* pixels, int pitch, bool redBlueSwapped) {
    const int from = std::max(y, 0), to = std::min(y + rows, height_);
    for (int row = from; row < to; ++row)
        PutStraight(pixels + static_cast<std::size_t>(row - y) * pitch,
                    pixels_.data() + static_cast<std::size_t>(row) * width_, width_, redBlueSwapped);
}

Raster Raster::Rows::Finish() && {
    Raster r;
    r.width_ = width_;
    r.height_ = height_;
    r.pixels_ = std::move(pixels_);
    r.Analyse();
    return r;
}

// The corners are clamped, not the size, so a box hanging over the left edge shrinks: x = -5, w =
// 20 on a raster 100 wide keeps columns 0 to 14. The copy's origin is 0, 0 again.
Raster Raster::Cropped(int x, int y, int w, int h) const {
    Raster r;
    const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    const int x1 = std::clamp(x + std::max(w, 0), x0, width_), y1 = std::clamp(y + std::max(h, 0), y0, height_);
    r.width_ = x1 - x0;
    r.height_ = y1 - y0;
    r.pixels_.resize(static_cast<std::size_t>(r.width_) * r.height_);
    for (int row = 0; row < r.height_; ++row)
        std::copy_n(Row(y0 + row) + x0, r.width_, r.pixels_.data() + static_cast<std::size_t>(row) * r.width_);
    r.Analyse();
    return r;
}

// For a row with alphas 0, 255, 255, 128, 255, 0 the span is [1, 5) and the solid run [1, 3); of
// equally long runs the leftmost stays. A fully transparent row gets the empty span [width, width)
// and the solid run [0, 0).
void Raster::Analyse() {
    spans_.assign(4 * static_cast<std::size_t>(height_), 0);
    opaque_ = width_ > 0 && height_ > 0;
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = Row(y);
        int begin = 0, end = width_;
        while (begin < end && (row[begin] >> 24) == 0) ++begin;
        while (end > begin && (row[end - 1] >> 24) == 0) --end;
        int solidBegin = 0, solidEnd = 0;
        for (int x = begin; x < end;) {
            if ((row[x] >> 24) != 255) {
                ++x;
                continue;
            }
            int runEnd = x;
            while (runEnd < end && (row[runEnd] >> 24) == 255) ++runEnd;
            if (runEnd - x > solidEnd - solidBegin) solidBegin = x, solidEnd = runEnd;
            x = runEnd;
        }
        int* span = &spans_[4 * static_cast<std::size_t>(y)];
        span[0] = begin, span[1] = end, span[2] = solidBegin, span[3] = solidEnd;
        if (opaque_) opaque_ = solidBegin == 0 && solidEnd == width_;
    }
}

// The corners are turned forwards to size the result, then each output pixel is turned back to
// find its source, so the turn leaves no holes. A 4 x 2 rectangle turned 90 degrees about (0, 0)
// gives origin (-2, 0) and size 2 x 4.
Raster Raster::Transformed(int srcWidth, int drawWidth, int drawHeight, bool flipX, float degrees, int centreX,
                           int centreY) const {
    Raster r;
    srcWidth = std::clamp(srcWidth, 0, width_);
    if (srcWidth <= 0 || height_ <= 0 || drawWidth <= 0 || drawHeight <= 0) return r;
    const float rad = degrees * kPi / 180.0f;
    // Whole turns are exact; anything else goes through the trigonometry.
    float c = std::cos(rad), s = std::sin(rad);
    for (float* v : {&c, &s})
        if (std::fabs(*v) < 1e-6f) *v = 0;
        else if (std::fabs(std::fabs(*v) - 1) < 1e-6f) *v = *v > 0 ? 1.0f : -1.0f;
    const float cx = static_cast<float>(centreX), cy = static_cast<float>(centreY);
    // The turned rectangle's bounds.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (float px : {0.0f, static_cast<float>(drawWidth)})
        for (float py : {0.0f, static_cast<float>(drawHeight)}) {
            const float dx = px - cx, dy = py - cy;
            const float qx = cx + c * dx - s * dy, qy = cy + s * dx + c * dy;
            minX = std::min(minX, qx), maxX = std::max(maxX, qx);
            minY = std::min(minY, qy), maxY = std::max(maxY, qy);
        }
    // The slack keeps rounding noise from adding an empty row or column: a left edge at 1.9996
    // counts as 2.
    r.originX_ = static_cast<int>(std::floor(minX + 1e-3f));
    r.originY_ = static_cast<int>(std::floor(minY + 1e-3f));
    r.width_ = std::max(static_cast<int>(std::ceil(maxX - 1e-3f)) - r.originX_, 1);
    r.height_ = std::max(static_cast<int>(std::ceil(maxY - 1e-3f)) - r.originY_, 1);
    r.pixels_.assign(static_cast<std::size_t>(r.width_) * r.height_, 0);
    const float sx = static_cast<float>(srcWidth) / drawWidth, sy = static_cast<float>(height_) / drawHeight;
    for (int y = 0; y < r.height_; ++y) {
        // Each output pixel's centre, turned back into the drawn rectangle.
        const float dy = static_cast<float>(r.originY_ + y) + 0.5f - cy;
        std::uint32_t* out = r.pixels_.data() + static_cast<std::size_t>(y) * r.width_;
        for (int x = 0; x < r.width_; ++x) {
            const float dx = static_cast<float>(r.originX_ + x) + 0.5f - cx;
            float u = cx + c * dx + s * dy;
            const float v = cy - s * dx + c * dy;
            if (u < 0 || v < 0 || u >= drawWidth || v >= drawHeight) continue;
            // Mirroring follows the bounds test, so u = 0 becomes drawWidth, one past the end; the
            // clamp below brings it back to the last column.
            if (flipX) u = static_cast<float>(drawWidth) - u;
            const int su = std::clamp(static_cast<int>(u * sx), 0, srcWidth - 1);
            const int sv = std::clamp(static_cast<int>(v * sy), 0, height_ - 1);
            out[x] = Row(sv)[su];
        }
    }
    r.Analyse();
    return r;
}

}  // namespace engine
