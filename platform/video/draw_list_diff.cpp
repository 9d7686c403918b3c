#include "platform/video/draw_list_diff.h"

#include <algorithm>
#include <cmath>

#include "platform/video/changed_areas.h"

namespace engine {
namespace {
bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

Rect Union(const Rect& a, const Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
float Area(const Rect& r) { return r.w > 0 && r.h > 0 ? r.w * r.h : 0; }

// Reference pixels of area a join may add without counting as waste: a gap of a few rows.
constexpr float kAreaSlack = 64 * 64;

void AddArea(std::vector<Rect>& areas, const Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    AddChangedArea(areas, r, DrawListDiff::kMaxAreas, kAreaSlack, Area, Union);
}
}  // namespace

bool DrawListDiff::Same(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.dest == b.dest && SameColor(a.color, b.color) && a.rotation == b.rotation &&
           a.flipX == b.flipX && a.image == b.image && a.backdrop == b.backdrop && a.fill == b.fill && a.region == b.region && a.text == b.text && a.font == b.font &&
           a.fontSize == b.fontSize && a.wrap == b.wrap && a.fitWidth == b.fitWidth && a.hAlign == b.hAlign && a.vAlign == b.vAlign && SameColor(a.outline, b.outline) &&
           a.outlineWidth == b.outlineWidth;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool DrawListDiff::Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect DrawListDiff::Reach(const DrawCommand& c) {
    Rect r = c.dest;
    if (c.kind == DrawCommand::Kind::Text) {
        // A line may be wider than its box; lines are 1.2 font sizes apart. No glyph of a shipped
        // font is wider than the font size, and a byte of UTF-8 is at most a glyph, so a line's bytes
        // times the font size bound its width.
        std::size_t longest = 0, line = 0;
        for (char ch : c.text) {
            line = ch == '\n' ? 0 : line + 1;
            longest = std::max(longest, line);
        }
        float lines = 1 + static_cast<float>(std::count(c.text.begin(), c.text.end(), '\n'));
        // Wrapped text takes more lines: no glyph is wider than the font size.
        if (c.wrap && r.w > 0) lines += std::ceil(static_cast<float>(c.text.size()) * c.fontSize / r.w);
        float h = std::max(r.h, lines * 1.2f * c.fontSize);
        float w = std::max(r.w, static_cast<float>(longest) * c.fontSize);
        float top = c.vAlign == VAlign::Top ? r.y : c.vAlign == VAlign::Bottom ? r.y + r.h - h : r.y + (r.h - h) / 2;
        float left = c.hAlign == HAlign::Left ? r.x : c.hAlign == HAlign::Right ? r.x + r.w - w : r.x + (r.w - w) / 2;
        // The outline, a glyph's overhang and a pixel for smoothing.
        float pad = c.outlineWidth + 2 + 0.2f * c.fontSize;
        r = {left - pad, top - pad, w + 2 * pad, h + 2 * pad};
        if (c.rotation != 0) {
            float half = std::hypot(r.w, r.h) / 2;
            float cx = c.dest.x + c.dest.w / 2, cy = c.dest.y + c.dest.h / 2;
            // The box may sit off centre of dest: turned about dest's centre it stays within the
            // circle through its farthest corner.
            float far = std::hypot(std::max(std::abs(r.x - cx), std::abs(r.x + r.w - cx)),
                                   std::max(std::abs(r.y - cy), std::abs(r.y + r.h - cy)));
            half = std::max(half, far);
            r = {cx - half, cy - half, 2 * half, 2 * half};
        }
        return r;
    }
    if (c.rotation != 0) {
        float half = std::hypot(r.w, r.h) / 2;
        r = {r.x + r.w / 2 - half, r.y + r.h / 2 - half, 2 * half, 2 * half};
    }
    // A pixel around for smoothing at the edges.
    return {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
}

DrawListDiff::Result DrawListDiff::Compare(const DrawList& before, const DrawList& after) {
    Result out;
    if (!SameColor(before.background, after.background) || before.commands.size() != after.commands.size()) {
        out.nothing = false;
        out.everything = true;
        return out;
    }
    for (std::size_t i = 0; i < after.commands.size(); ++i) {
        const DrawCommand& a = before.commands[i];
        const DrawCommand& b = after.commands[i];
        if (Same(a, b)) continue;
        out.nothing = false;
        const Rect was = Reach(a), is = Reach(b);
        out.area = Union(out.area, Union(was, is));
        AddArea(out.areas, was);
        AddArea(out.areas, is);
    }
    return out;
}

DrawListDiff::PixelBox DrawListDiff::ToPixels(const Rect& area, float scale, float offsetX, float offsetY, float outputW,
                                              float outputH) {
    // The frame's own pixels, inside the output.
    const float left = std::clamp(offsetX, 0.0f, std::max(outputW, 0.0f));
    const float top = std::clamp(offsetY, 0.0f, std::max(outputH, 0.0f));
    const float right = std::clamp(offsetX + kReferenceWidth * scale, left, std::max(outputW, 0.0f));
    const float bottom = std::clamp(offsetY + ReferenceFrame::Height() * scale, top, std::max(outputH, 0.0f));
    // Whole pixels, so what is drawn again meets what stays without a seam; then cut to the frame.
    const float x0 = std::clamp(std::floor(offsetX + area.x * scale), left, right);
    const float y0 = std::clamp(std::floor(offsetY + area.y * scale), top, bottom);
    const float x1 = std::clamp(std::ceil(offsetX + (area.x + area.w) * scale), x0, right);
    const float y1 = std::clamp(std::ceil(offsetY + (area.y + area.h) * scale), y0, bottom);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
