/*
 * Builds the placeholder as an object tree: a canvas root, a stretched shade, and a card with its
 * labels and close button. Nothing is kept in the class; the button's listener holds what it needs
 * to remove the tree. Each call to Show builds another card.
 */
#include "platform/runtime/ad_card.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
namespace {
// The position is set after parenting and is local to the parent, so the card's children are
// placed relative to the card.
Object* RectObject(Engine& e, Object* parent, const std::string& name, Vector2 pos, Vector2 size) {
    Object* o = e.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->size = size;
    o->SetLocalPosition({pos.x, pos.y, 0});
    return o;
}
void Label(Engine& e, Object* parent, const std::string& name, const std::string& text, Vector2 pos, float size, Color c) {
    Object* o = RectObject(e, parent, name, pos, {780, 130});
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
}
}  // namespace

void AdCard::Show(Engine& e) {
    Object* root = e.CreateObject("AdCard");
    root->KeepAcrossLoads();
    root->AddComponent<Canvas>()->sortingOrder = 1000;
    Object* shade = e.CreateObject("Shade", root);
    shade->AddComponent<RectTransform>()->stretch = true;
    auto* s = shade->AddComponent<Image>();
    // Alpha 170 of 255 is about two thirds opaque, so the game stays dimly visible behind the
    // card.
    s->color = Color::FromBytes(10, 13, 26, 170);
    Object* card = RectObject(e, root, "Card", {0, 0}, {900, 1200});
    card->AddComponent<Image>()->sprite = "sprites/ui/ad_card.svg";
    Label(e, card, "Title", "ADVERTISEMENT\nPLACEHOLDER", {0, 470}, 46, Color::FromBytes(40, 40, 40));
    Label(e, card, "Note", "No advertisement network\nin this build.", {0, -350}, 32, Color::FromBytes(70, 70, 70));
    Object* close = RectObject(e, card, "CloseBtn", {0, -460}, {420, 130});
    close->AddComponent<Image>()->sprite = "sprites/ui/button_grey.svg";
    // The listener holds a Ref rather than a bare pointer, so a press that comes after the card is
    // gone does nothing.
    Ref<Object> self = root;
    close->AddComponent<Button>()->AddListener([self, &e] {
        if (self) e.Destroy(self.Get());
    });
    Label(e, close, "Text", "CLOSE", {0, 6}, 52, Color::White());
}

}  // namespace engine
