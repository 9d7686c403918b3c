/*
 * Turns the object tree into a flat draw list and, separately, into a list of touchable
 * rectangles. Collect clears the list, adds world sprites and labels sorted by order when there is
 * a camera, then walks the canvases on top of them. TouchTargets walks the same canvases in the
 * same order, so what is drawn last is also last in its list. Both depend on CanvasesInOrder and
 * WalkShown for that agreement, and take their rectangles from UiLayout.
 */
#include "platform/ui/scene_drawer.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "platform/video/camera.h"

namespace engine {
namespace {
struct Sorted {
    int order;
    std::size_t seq;
    DrawCommand cmd;
};

// Rectangle, font size and outline width must end up in the same unit, so the caller passes the
// scale: the camera's pixels per unit for a world label, 1 on a canvas. Shrinking to the width is
// dropped when the text wraps.
DrawCommand TextCommand(const Text& t, Rect r, float pxPerUnit) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.dest = r;
    c.text = t.text;
    c.font = t.font.file;
    c.fontSize = t.fontSize * pxPerUnit;
    c.color = t.color;
    c.hAlign = t.hAlign;
    c.vAlign = t.vAlign;
    c.outline = t.font.outline;
    c.outlineWidth = t.font.outlineWidth * pxPerUnit;
    c.wrap = t.wrap;
    c.fitWidth = t.fitWidth && !t.wrap;
    c.source = &t.object();
    return c;
}

std::vector<const Canvas*> CanvasesInOrder(const Engine& e) {
    std::vector<const Canvas*> canvases;
    for (auto* c : e.FindAll<Canvas>()) {
        const Object* parent = c->object().parent();
        // The search starts at the parent because CanvasOf on the object itself would find this
        // very canvas. A nested canvas's own sorting order therefore has no effect here.
        if (c->enabled() && (!parent || !UiLayout::CanvasOf(*parent))) canvases.push_back(c);
    }
    // A canvas nested in another draws with its parent's tree; only top canvases are walked here.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

template <class Fn>
void WalkShown(Object& o, Fn&& fn) {
    // An inactive object ends the walk for its whole subtree. The object is visited before its
    // children, so children are drawn over their parent.
    if (!o.activeInHierarchy()) return;
    fn(o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) WalkShown(*o.Child(i), fn);
}
}  // namespace

void SceneDrawer::Collect(const Engine& e, DrawList& out) {
    out.Clear();
    const Camera* cam = e.FindFirst<Camera>();
    out.background = cam ? cam->backgroundColor : Color::Black();

    if (cam) {
        std::vector<Sorted> world;
        std::size_t seq = 0;
        e.ForEachObject([&](Object& o) {
            // Objects under a canvas are left to the canvas pass below; without this they would be
            // added twice.
            if (UiLayout::CanvasOf(o)) return;
            Vector3 p = o.position();
            Vector3 s = o.lossyScale();
            if (auto* sr = o.GetComponent<SpriteRenderer>(); sr && sr->enabled() && !sr->sprite.empty()) {
                DrawCommand c;
                c.image = sr->sprite;
                // A covering sprite uses its size only as an aspect, so its position and scale do
                // not matter. Otherwise the size is scaled without its sign, as the mirroring is
                // carried by flipX.
                c.dest = sr->coversView && sr->size.x > 0 && sr->size.y > 0
                             ? UiLayout::CoverScreen(sr->size.x / sr->size.y)
                             : cam->WorldRectToReference(p.xy(), {sr->size.x * std::abs(s.x), sr->size.y * std::abs(s.y)});
                c.color = sr->color;
                c.backdrop = sr->coversView;
                // A negative x scale mirrors the picture, so together with flipX set the two
                // cancel out.
                c.flipX = sr->flipX != (s.x < 0);
                c.region = sr->region;
                // Rotation counts counter-clockwise, and the command takes the opposite sign.
                c.rotation = -UiLayout::Rotation(o);
                c.source = &o;
                world.push_back({sr->sortingOrder, seq++, c});
            }
            if (auto* t = o.GetComponent<Text>(); t && t->enabled() && !t->text.empty()) {
                if (auto r = UiLayout::ScreenRect(o, cam)) world.push_back({t->sortingOrder, seq++, TextCommand(*t, *r, cam->PixelsPerUnit())});
            }
        }, false);
        // The sort must be stable: orders 1, 0, 1 become 0, 1, 1 with the two 1s still in visiting
        // order, and a sprite stays under the label of its own object.
        std::stable_sort(world.begin(), world.end(), [](const Sorted& a, const Sorted& b) { return a.order < b.order; });
        for (auto& w : world) out.commands.push_back(std::move(w.cmd));
    }

    for (const Canvas* canvas : CanvasesInOrder(e)) {
        WalkShown(canvas->object(), [&](Object& o) {
            Rect r = UiLayout::InterfaceRect(o);
            // An image with neither picture nor opacity adds no command, yet TouchTargets can
            // still list it.
            if (auto* img = o.GetComponent<Image>(); img && img->enabled() && (!img->sprite.empty() || img->color.a > 0)) {
                DrawCommand c;
                // An image without a picture is a plain rectangle of its colour (a shade, a panel).
                c.kind = img->sprite.empty() ? DrawCommand::Kind::Fill : DrawCommand::Kind::Image;
                c.image = img->sprite;
                c.dest = r;
                if (auto* rt = o.GetComponent<RectTransform>()) c.backdrop = rt->coverAspect > 0 && !img->sprite.empty();
                c.color = img->color;
                c.fill = img->fillAmount();
                c.rotation = -UiLayout::Rotation(o);
                // A pressed or non-interactable button is darkened to 80% with its opacity kept.
                // This reaches only an image on the button's own object, not one on a child.
                if (auto* b = o.GetComponent<Button>(); b && (b->pressed() || !b->interactable))
                    c.color = {c.color.r * 0.8f, c.color.g * 0.8f, c.color.b * 0.8f, c.color.a};
                c.source = &o;
                out.commands.push_back(std::move(c));
            }
            if (auto* t = o.GetComponent<Text>(); t && t->enabled() && !t->text.empty())
                out.commands.push_back(TextCommand(*t, r, 1.0f));
        });
    }
}

std::vector<SceneDrawer::Target> SceneDrawer::TouchTargets(const Engine& e) {
    std::vector<Target> targets;
    for (const Canvas* canvas : CanvasesInOrder(e)) {
        WalkShown(canvas->object(), [&](Object& o) {
            auto* img = o.GetComponent<Image>();
            // Opacity is not asked about, and a button counts even without an image or when
            // switched off, so it still covers what lies behind it.
            bool catches = (img && img->enabled() && img->raycastTarget) || o.GetComponent<Button>();
            if (catches) targets.push_back({&o, UiLayout::TouchRect(o)});
        });
    }
    return targets;
}

}  // namespace engine
