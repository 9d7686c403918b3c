#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A picture ready to be composed: premultiplied ARGB8888 pixels, row by row, with what is worth
// knowing before each blit (fully opaque? where does each row hold anything?) found once here.
class Raster {
public:
    Raster();
    // From straight-alpha ARGB8888 pixels (ABGR8888 with `redBlueSwapped`); `pitch` is in pixels.
    static Raster FromStraight(const std::uint32_t* pixels, int width, int height, int pitch, bool redBlueSwapped = false);

    // A raster put together from runs of straight-alpha rows, each written once and in any order
    // (several threads may each write rows of their own), then looked at once: a picture drawn in
    // parts goes straight into its raster, with no whole-size copy on the way.
    class Rows {
    public:
        Rows(int width, int height);
        // `rows` rows from `pixels` (pitch in pixels) at row `y`, cut to the raster.
        void Put(int y, int rows, const std::uint32_t* pixels, int pitch, bool redBlueSwapped);
        Raster Finish() &&;

    private:
        std::vector<std::uint32_t> pixels_;
        int width_, height_;
    };

    // This raster's left `srcWidth` columns drawn at `drawWidth` x `drawHeight` (nearest pixel),
    // mirrored left to right if asked, then turned `degrees` clockwise on the screen about
    // (centreX, centreY), given in pixels from the drawn rectangle's top left. The result covers the
    // turned rectangle; its origin says where its top left lies relative to the drawn rectangle's.
    Raster Transformed(int srcWidth, int drawWidth, int drawHeight, bool flipX, float degrees, int centreX,
                       int centreY) const;

    // A copy of the rectangle (x, y, w, h) of this raster, cut to its bounds.
    Raster Cropped(int x, int y, int w, int h) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int OriginX() const { return originX_; }
    int OriginY() const { return originY_; }
    bool Opaque() const { return opaque_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    // Different for every raster made (a copy has its original's): tells two frames' pictures apart
    // without holding on to them.
    std::uint64_t Id() const { return id_; }
    const std::uint32_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    // Columns [SpanBegin, SpanEnd) of a row hold everything that is not fully transparent.
    int SpanBegin(int y) const { return spans_[4 * static_cast<std::size_t>(y)]; }
    int SpanEnd(int y) const { return spans_[4 * static_cast<std::size_t>(y) + 1]; }
    // The row's longest run of fully opaque pixels, [SolidBegin, SolidEnd); empty if none.
    int SolidBegin(int y) const { return spans_[4 * static_cast<std::size_t>(y) + 2]; }
    int SolidEnd(int y) const { return spans_[4 * static_cast<std::size_t>(y) + 3]; }

private:
    static void PutStraight(const std::uint32_t* src, std::uint32_t* dst, int width, bool redBlueSwapped);
    void Analyse();

    std::uint64_t id_;
    int width_ = 0, height_ = 0;
    int originX_ = 0, originY_ = 0;
    bool opaque_ = false;
    std::vector<std::uint32_t> pixels_;
    std::vector<int> spans_;
};

}  // namespace engine
