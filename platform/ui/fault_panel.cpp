/*
 * Builds an error panel in code and gives it two ways out, its button and the back input, which
 * both end in Leave. Show first looks for a panel that already exists and returns before building,
 * so repeated faults do not stack panels. Otherwise it makes a canvas, a shade over the screen,
 * and a box with the texts and the button.
 */
#include "platform/ui/fault_panel.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

// The anchor and size go to the RectTransform, while the offset is kept as the object's local
// position.
Object* Box(Engine& e, const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    Object* o = e.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchor = anchor;
    rt->size = size;
    o->SetLocalPosition({position.x, position.y, 0});
    return o;
}

Text* Label(Engine& e, Object* parent, const std::string& name, const std::string& text, Vector2 position, Vector2 size, float fontSize) {
    auto* t = Box(e, name, parent, {0.5f, 0.5f}, position, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = Color::White();
    return t;
}

}  // namespace

void FaultPanel::Show(Engine& e, const std::string& message) {
    if (auto* shown = e.FindFirst<FaultPanel>()) {
        if (Object* m = shown->object().FindChild("Panel")) {
            if (Object* label = m->FindChild("Message"))
                if (auto* t = label->GetComponent<Text>()) t->text = message;
        }
        return;
    }
    Engine::BuildScope scope(e);
    Object* root = e.CreateObject("FaultPanel");
    root->AddComponent<Canvas>()->sortingOrder = 1000;  // over every canvas of the screen
    // The component sits on the root beside the canvas, so `shown->object()` above is the whole
    // tree and not the box named "Panel".
    auto* panel = root->AddComponent<FaultPanel>();
    Object* shade = e.CreateObject("Shade", root);
    shade->AddComponent<RectTransform>()->stretch = true;
    auto* cover = shade->AddComponent<Image>();
    cover->color = Color::FromBytes(10, 13, 26, 210);
    cover->raycastTarget = true;  // the broken screen behind takes no touch
    Object* box = Box(e, "Panel", shade, {0.5f, 0.5f}, {0, 0}, {900, 620});
    box->AddComponent<Image>()->color = Color::FromBytes(52, 40, 86);
    Label(e, box, "Title", "SORRY!", {0, 200}, {820, 110}, 64);
    Label(e, box, "Message", message, {0, 40}, {820, 200}, 44)->wrap = true;  // a sentence or two
    Object* back = Box(e, "BackBtn", box, {0.5f, 0.5f}, {0, -190}, {420, 130});
    back->AddComponent<Image>()->color = Color::FromBytes(60, 120, 200);
    // The listener holds a Ref and tests it before use: Button::Click runs a copy of its
    // listeners, so this one can still run after an earlier one has destroyed the panel.
    Ref<FaultPanel> self = panel;
    back->AddComponent<Button>()->AddListener([self] {
        if (self) self->Leave();
    });
    Label(e, back, "Caption", "BACK", {0, 0}, {400, 110}, 52);
}

void FaultPanel::OnUpdate() {
    auto* input = engine().Service<InputSystem>();
    // Without an input system the button is the only way out.
    if (input && input->IsBackPressedThisFrame()) Leave();
}

void FaultPanel::Leave() {
    // Screen 0 has no screen before it, so leaving it quits.
    if (engine().currentScreen() > 0)
        engine().LoadPrevious();
    else
        engine().RequestQuit();
}

}  // namespace engine
