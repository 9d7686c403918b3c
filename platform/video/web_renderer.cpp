#include "platform/video/web_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/video/draw_list_diff.h"

extern "C" {
int puz_canvas_fit(float* out);
void puz_frame_begin(float scale, float offsetX, float offsetY, float clipX, float clipY, float clipW, float clipH,
                     float r, float g, float b);
void puz_frame_end();
void puz_frame_shown(float share);
void puz_fill(float x, float y, float w, float h, float r, float g, float b, float a);
int puz_image(const char* path, float x, float y, float w, float h, float rotation, int flip, float r, float g, float b,
              float a, float fill, float regionX, float regionY, float regionW, float regionH);
int puz_text(const char* text, const char* font, float size, int wrap /* 1: wrap, 2: fit the width */, float x, float y, float w, float h, int hAlign, int vAlign,
             float r, float g, float b, float a, float outR, float outG, float outB, float outA, float outWidth,
             float rotation);
void puz_save_png(const char* name);
}

namespace engine {

bool WebRenderer::Fit() {
    float size[4] = {0, 0, 0, 0};
    bool changed = puz_canvas_fit(size) != 0;
    cssWidth_ = size[0];
    cssHeight_ = size[1];
    pixelWidth_ = size[2];
    pixelHeight_ = size[3];
    // FitOutput stands first in the expression so that it runs even when the canvas has already
    // reported a change.
    changed = ReferenceFrame::FitOutput(pixelWidth_, pixelHeight_) || changed;
    // Stays set over several calls until Draw has drawn a frame, so a resize between two frames is
    // not lost.
    sizeChanged_ = sizeChanged_ || changed;
    return changed;
}

WebRenderer::Placement WebRenderer::Place() const {
    // Inside the followed aspects the frame fills the canvas exactly; beyond them it is centred.
    Placement p;
    // Without a canvas size the scale stays 1, so PageToReference never divides by a scale of zero
    // from here.
    if (pixelWidth_ <= 0 || pixelHeight_ <= 0) return p;
    // The smaller ratio keeps the whole frame visible. At a reference height of 1920, a canvas of
    // 1080 x 2400 gives min(1, 1.25) = 1 and an offsetY of 240.
    p.scale = std::min(pixelWidth_ / kReferenceWidth, pixelHeight_ / ReferenceFrame::Height());
    p.offsetX = std::round((pixelWidth_ - kReferenceWidth * p.scale) / 2);
    p.offsetY = std::round((pixelHeight_ - ReferenceFrame::Height() * p.scale) / 2);
    return p;
}

void WebRenderer::PageToReference(float pageX, float pageY, float& refX, float& refY) const {
    Placement p = Place();
    float perCss = cssWidth_ > 0 ? pixelWidth_ / cssWidth_ : 1;
    // Points in the bars are not clamped and come out below zero or past the frame's size.
    refX = (pageX * perCss - p.offsetX) / p.scale;
    refY = (pageY * perCss - p.offsetY) / p.scale;
}

void WebRenderer::ReportOnce(const std::string& path, const std::string& problem) {
    // The set is also what DrawCommandNow looks in, so a picture or font that failed once is not
    // tried again.
    if (!reported_.insert(path).second) return;
    Log::Error("content/" + path + ": " + problem);
}

void WebRenderer::DrawCommandNow(const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Fill:
            if (c.color.a > 0 && c.dest.w > 0 && c.dest.h > 0)
                puz_fill(c.dest.x, c.dest.y, c.dest.w, c.dest.h, c.color.r, c.color.g, c.color.b, c.color.a);
            return;
        case DrawCommand::Kind::Image: {
            const float fill = std::clamp(c.fill, 0.0f, 1.0f);
            if (c.image.empty() || fill <= 0 || c.color.a <= 0 || c.dest.w <= 0 || c.dest.h <= 0) return;
            if (reported_.count(c.image) || c.region.w <= 0 || c.region.h <= 0) return;
            if (!puz_image(c.image.c_str(), c.dest.x, c.dest.y, c.dest.w, c.dest.h, c.rotation, c.flipX ? 1 : 0,
                           c.color.r, c.color.g, c.color.b, c.color.a, fill, c.region.x, c.region.y, c.region.w,
                           c.region.h))
                ReportOnce(c.image, "cannot be drawn: it is not a picture that was loaded");
            return;
        }
        case DrawCommand::Kind::Text: {
            if (c.text.empty() || c.font.empty() || c.fontSize <= 0 || c.color.a <= 0 || reported_.count(c.font)) return;
            const int h = c.hAlign == HAlign::Left ? 0 : c.hAlign == HAlign::Right ? 2 : 1;
            const int v = c.vAlign == VAlign::Top ? 0 : c.vAlign == VAlign::Bottom ? 2 : 1;
            if (!puz_text(c.text.c_str(), c.font.c_str(), c.fontSize, c.wrap ? 1 : (c.fitWidth ? 2 : 0), c.dest.x, c.dest.y, c.dest.w, c.dest.h, h, v,
                          c.color.r, c.color.g, c.color.b, c.color.a, c.outline.r, c.outline.g, c.outline.b,
                          c.outline.a, c.outlineWidth, c.rotation))
                ReportOnce(c.font, "cannot be drawn: it is not a font that was loaded");
            return;
        }
    }
}

void WebRenderer::Draw(const DrawList& list) {
    drewLast_ = false;
    drawnShare_ = 0;
    if (pixelWidth_ <= 0 || pixelHeight_ <= 0) return;
    const float height = ReferenceFrame::Height();
    std::vector<Rect> areas{{0, 0, kReferenceWidth, height}};
    const Placement p = Place();
    const bool bars = p.offsetX > 0 || p.offsetY > 0;
    const DrawCommand* backdrop = bars ? LastBackdrop(list) : nullptr;
    const std::string barsImage = backdrop ? backdrop->image : "";
    // The bars show the frame's backdrop: a new one is drawn with everything.
    bool whole = sizeChanged_ || !hasLast_ || (bars && barsImage != barsImage_);
    barsImage_ = barsImage;
    if (!whole) {
        auto diff = DrawListDiff::Compare(last_, list);
        if (diff.nothing) return;
        whole = diff.everything || wholeFrames_;
        if (!whole) areas = std::move(diff.areas);
    }
    // Each changed area in whole device pixels, cut to the frame: an area wholly outside it (a
    // picture that flew off the screen) draws nothing, and nothing is drawn in the bars beside it.
    std::vector<DrawListDiff::PixelBox> boxes;
    float drawn = 0;
    for (const Rect& area : areas) {
        const auto box = DrawListDiff::ToPixels(area, p.scale, p.offsetX, p.offsetY, pixelWidth_, pixelHeight_);
        if (box.Empty()) continue;
        boxes.push_back(box);
        drawn += box.w * box.h;
    }
    // Much of the canvas changed: one pass over all of it costs less than several over parts of it.
    if (!whole && drawn * 10 > pixelWidth_ * pixelHeight_ * 6) whole = true;
    if (whole) {
        boxes.assign(1, DrawListDiff::ToPixels({0, 0, kReferenceWidth, height}, p.scale, p.offsetX, p.offsetY,
                                                pixelWidth_, pixelHeight_));
        if (bars) {
            // Beyond the followed aspects: the backdrop (black without one) around the frame.
            puz_frame_begin(p.scale, p.offsetX, p.offsetY, 0, 0, pixelWidth_, pixelHeight_, 0, 0, 0);
            if (backdrop) DrawCommandNow(BackdropOverOutput(*backdrop, p.scale, p.offsetX, p.offsetY, pixelWidth_, pixelHeight_));
            puz_frame_end();
        }
    }
    const Color& bg = list.background;
    drawn = 0;
    for (const auto& box : boxes) {
        if (box.Empty()) continue;
        puz_frame_begin(p.scale, p.offsetX, p.offsetY, box.x, box.y, box.w, box.h, bg.r, bg.g, bg.b);
        // Back to reference pixels, for which commands are to be drawn.
        const Rect clip{(box.x - p.offsetX) / p.scale, (box.y - p.offsetY) / p.scale, box.w / p.scale, box.h / p.scale};
        for (const auto& c : list.commands)
            if (whole || DrawListDiff::Overlap(DrawListDiff::Reach(c), clip)) DrawCommandNow(c);
        puz_frame_end();
        drawn += box.w * box.h;
    }
    last_ = list;
    hasLast_ = true;
    sizeChanged_ = false;
    if (drawn <= 0) return;
    drewLast_ = true;
    ++presents_;
    drawnShare_ = std::min(1.0f, drawn / (pixelWidth_ * pixelHeight_));
    puz_frame_shown(drawnShare_);
}

bool WebRenderer::SavePng(const std::filesystem::path& file, std::string& error) {
    if (!hasLast_) {
        error = "nothing has been drawn yet";
        return false;
    }
    // Only the last part of the path is used: shots/a.png is handed over as a.png.
    puz_save_png(file.filename().string().c_str());
    return true;
}

}  // namespace engine
