#include "platform/video/draw_list_diff.h"

#include <algorithm>
#include <cmath>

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
}  // namespace

bool DrawListDiff::Same(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.dest == b.dest && SameColor(a.color, b.color) && a.rotation == b.rotation &&
           a.flipX == b.flipX && a.image == b.image && a.backdrop == b.backdrop && a.fill == b.fill && a.region == b.region && a.text == b.text && a.font == b.font &&
           a.fontSize == b.fontSize && a.wrap == b.wrap && a.fitWidth == b.fitWidth && a.hAlign == b.hAlign && a.vAlign == b.vAlign && SameColor(a.outline, b.outline) &&
           a.outlineWidth == b.outlineWidth;
}

bool DrawListDiff::Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect DrawListDiff::Reach(const DrawCommand& c) {
    Rect r = c.dest;
    if (c.kind == DrawCommand::Kind::Text) {
        // A line may be wider than its box; lines are 1.2 font sizes apart.
        float lines = 1 + static_cast<float>(std::count(c.text.begin(), c.text.end(), '\n'));
        // Wrapped text takes more lines: no glyph is wider than the font size.
        if (c.wrap && r.w > 0) lines += std::ceil(static_cast<float>(c.text.size()) * c.fontSize / r.w);
        float h = std::max(r.h, lines * 1.2f * c.fontSize);
        float top = c.vAlign == VAlign::Top ? r.y : c.vAlign == VAlign::Bottom ? r.y + r.h - h : r.y + (r.h - h) / 2;
        float pad = c.outlineWidth + 2;
        r = {-pad, top - pad, kReferenceWidth + 2 * pad, h + 2 * pad};
        if (c.rotation != 0) {
            float half = std::hypot(r.w, r.h) / 2;
            float cx = c.dest.x + c.dest.w / 2, cy = c.dest.y + c.dest.h / 2;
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
        out.area = Union(out.area, Union(Reach(a), Reach(b)));
    }
    return out;
}

}  // namespace engine
