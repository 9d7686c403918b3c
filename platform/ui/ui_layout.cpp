/*
 * Works out where objects lie by walking up their parents. Interface objects are placed by
 * CanvasBox in a space with y up, and InterfaceRect turns the result over to y down. World objects
 * go through the camera instead, in ScreenRect. Nothing is cached, so each call reflects the tree
 * as it is at that moment.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/video/camera.h"

namespace engine {
namespace {
// Rectangles in canvas space: origin bottom left, y up.
struct Box {
    float x, y, w, h;
};

// The parent's rectangle covered at an aspect, centred.
Box Cover(const Box& parent, float aspect) {
    // The larger width wins, so both sides are covered: a 1000 x 2000 parent at aspect 1 gives
    // 2000 x 2000 starting 500 left of it. The aspect must be above zero, which the callers check.
    float w = std::max(parent.w, parent.h * aspect);
    float h = w / aspect;
    return {parent.x + (parent.w - w) / 2, parent.y + (parent.h - h) / 2, w, h};
}

// Recursion ends at the nearest canvas, or at the root when there is none. The order of the tests
// matters: covering and stretching win over a parent's grid, and a grid wins over the anchor.
Box CanvasBox(const Object& o) {
    const float height = ReferenceFrame::Height();
    if (o.GetComponent<Canvas>()) return {0, 0, kReferenceWidth, height};
    Box parent = o.parent() ? CanvasBox(*o.parent()) : Box{0, 0, kReferenceWidth, height};
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) return parent;  // a plain grouping object takes its parent's rectangle
    if (rt->coverAspect > 0) return Cover(parent, rt->coverAspect);
    if (rt->stretch) return {parent.x + rt->inset, parent.y + rt->inset, parent.w - 2 * rt->inset, parent.h - 2 * rt->inset};
    if (const GridLayout* grid = o.parent() ? o.parent()->GetComponent<GridLayout>() : nullptr) {
        // A cell of the parent's grid, whatever the child's own position says.
        int i = static_cast<int>(o.SiblingIndex());
        int cols = grid->columns > 0 ? grid->columns : 1;
        // With 3 columns of 100, spacing 10 and a parent 400 wide, the row is 320 and starts at
        // 40. Child 4 falls in column 1 of row 1, centred at x 200. A short last row still starts
        // at the left.
        float rowWidth = cols * grid->cellSize.x + (cols - 1) * grid->spacing.x;
        float left = parent.x + (parent.w - rowWidth) / 2;
        float top = parent.y + parent.h - grid->topPadding;
        float cx = left + (i % cols) * (grid->cellSize.x + grid->spacing.x) + grid->cellSize.x / 2;
        float cy = top - (i / cols) * (grid->cellSize.y + grid->spacing.y) - grid->cellSize.y / 2;
        return {cx - grid->cellSize.x / 2, cy - grid->cellSize.y / 2, grid->cellSize.x, grid->cellSize.y};
    }
    Vector3 ls = o.localScale();
    // The local position is scaled by the ancestors only, the size by the object's own scale too.
    // Signs are dropped from the size so that a mirrored object keeps a positive rectangle.
    Vector3 ps = o.parent() ? o.parent()->lossyScale() : Vector3{1, 1, 1};
    Vector3 lp = o.localPosition();
    const Box frame = rt->anchorCover > 0 ? Cover(parent, rt->anchorCover) : parent;
    float cx = frame.x + rt->anchor.x * frame.w + lp.x * ps.x;
    float cy = frame.y + rt->anchor.y * frame.h + lp.y * ps.y;
    float w = rt->size.x * std::fabs(ls.x * ps.x);
    float h = rt->size.y * std::fabs(ls.y * ps.y);
    return {cx - w / 2, cy - h / 2, w, h};
}
}  // namespace

const Canvas* UiLayout::CanvasOf(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) return c;
    return nullptr;
}

Rect UiLayout::InterfaceRect(const Object& o) {
    Box b = CanvasBox(o);
    // The box's top edge becomes the y: on a height of 2000, a box from 35 to 185 starts at 1815.
    return {b.x, ReferenceFrame::Height() - (b.y + b.h), b.w, b.h};
}

Rect UiLayout::TouchRect(const Object& o) {
    Rect r = InterfaceRect(o);
    if (!o.GetComponent<Button>()) return r;
    // Growth is shared between both sides: a button 100 wide becomes 132 and starts 16 further
    // left.
    const float w = std::max(r.w, kMinTouchSize), h = std::max(r.h, kMinTouchSize);
    return {r.x - (w - r.w) / 2, r.y - (h - r.h) / 2, w, h};
}

std::optional<Rect> UiLayout::ScreenRect(const Object& o, const Camera* camera) {
    if (CanvasOf(o)) return InterfaceRect(o);
    if (!camera) return std::nullopt;
    Vector3 p = o.position();
    Vector3 s = o.lossyScale();
    // A sprite decides before a RectTransform, and component areas come last, where the first
    // component that reports one wins.
    if (auto* sr = o.GetComponent<SpriteRenderer>(); sr && sr->coversView && sr->size.x > 0 && sr->size.y > 0)
        return CoverScreen(sr->size.x / sr->size.y);
    if (auto* sr = o.GetComponent<SpriteRenderer>())
        return camera->WorldRectToReference(p.xy(), {sr->size.x * std::fabs(s.x), sr->size.y * std::fabs(s.y)});
    if (auto* rt = o.GetComponent<RectTransform>())
        return camera->WorldRectToReference(p.xy(), {rt->size.x * std::fabs(s.x), rt->size.y * std::fabs(s.y)});
    Vector2 centre, size;
    for (const Component* c : o.GetComponents<Component>())
        if (c->WorldArea(centre, size)) return camera->WorldRectToReference(centre, size);
    return std::nullopt;
}

std::optional<Vector2> UiLayout::ScreenCentre(const Object& o, const Camera* camera) {
    auto r = ScreenRect(o, camera);
    if (!r) return std::nullopt;
    return Vector2{r->x + r->w / 2, r->y + r->h / 2};
}

Rect UiLayout::CoverScreen(float aspect) {
    const float height = ReferenceFrame::Height();
    // Being centred, the result is the same with y up or down, so no flip is needed.
    float w = std::max(kReferenceWidth, height * aspect);
    float h = w / aspect;
    return {(kReferenceWidth - w) / 2, (height - h) / 2, w, h};
}

float UiLayout::Rotation(const Object& o) {
    float r = 0;
    for (const Object* p = &o; p; p = p->parent()) r += p->localRotation();
    return r;
}

}  // namespace engine
