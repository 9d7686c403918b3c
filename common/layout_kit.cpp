/*
 * Builds a screen's interface parts and world sprites with their components already set, and
 * returns bare pointers for further changes. Box is the base: Picture and Label each put one
 * component on a Box, and MakeButton makes a Picture pressable through ClickingButton. Parts made
 * under a parent reach the engine through it, so that parent must not be null.
 */
#include "common/layout_kit.h"

#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"

using namespace engine;

Object* LayoutKit::Canvas(Engine& e, const std::string& name, int sortingOrder) {
    Object* o = e.CreateObject(name);
    o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return o;
}

Object* LayoutKit::Box(Object* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
    Object* o = parent->engine().CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchor = anchor;
    rt->size = size;
    o->SetLocalPosition({pos.x, pos.y, 0});
    return o;
}

Object* LayoutKit::Stretch(Object* parent, const std::string& name) {
    Object* o = parent->engine().CreateObject(name, parent);
    o->AddComponent<RectTransform>()->stretch = true;
    return o;
}

Object* LayoutKit::Backdrop(Object* parent, const std::string& sprite, float aspect) {
    Object* o = parent->engine().CreateObject("Background", parent);
    o->AddComponent<RectTransform>()->coverAspect = aspect;
    auto* img = o->AddComponent<Image>();
    img->sprite = sprite;
    img->raycastTarget = false;
    return o;
}

Object* LayoutKit::Backdrop(Engine& e, const std::string& sprite, float aspect) {
    // Order -100 keeps the backdrop well below the play screen's sprites, which use 0 to 20.
    Object* o = e.CreateObject("Background");
    // A sprite that covers the view is drawn over the whole screen: only its size's aspect counts.
    WorldSprite(o, sprite, {aspect, 1}, -100)->coversView = true;
    return o;
}

SpriteRenderer* LayoutKit::WorldSprite(Object* o, const std::string& sprite, Vector2 size, int order) {
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->size = size;
    sr->sortingOrder = order;
    return sr;
}

Image* LayoutKit::Picture(Object* parent, const std::string& name, const std::string& sprite, Vector2 anchor, Vector2 pos,
                          Vector2 size, bool catchesTouches) {
    Object* o = Box(parent, name, anchor, pos, size);
    auto* img = o->AddComponent<Image>();
    img->sprite = sprite;
    img->raycastTarget = catchesTouches;
    return img;
}

Text* LayoutKit::Label(Object* parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 pos, Vector2 size,
                       float fontSize, Color color, const FontAsset& font, HAlign align) {
    Object* o = Box(parent, name, anchor, pos, size);
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->font = font;
    t->hAlign = align;
    return t;
}

Button* LayoutKit::MakeButton(Object* parent, const std::string& name, const std::string& sprite, Vector2 anchor, Vector2 pos,
                              Vector2 size, const std::string& caption, std::function<void()> onClick, float fontSize,
                              const std::string& icon) {
    // The last argument makes the picture a touch target, which the button needs to be pressed.
    Image* img = Picture(parent, name, sprite, anchor, pos, size, true);
    Object* o = &img->object();
    auto* b = ClickingButton(*o);
    // ClickingButton has already added the sound's listener, so the caller's action comes second;
    // an empty onClick leaves a button that only clicks.
    if (onClick) b->AddListener(std::move(onClick));
    if (!caption.empty()) Label(o, "Text", caption, {0.5f, 0.5f}, {0, 6}, size, fontSize);
    // The icon is a square of 62% of the button's height: 93 units on a 150 high button.
    // UIManager::PutHintOutOfUse looks for a child of this name, so renaming it would leave such
    // an icon unfaded.
    if (!icon.empty()) Picture(o, "Icon", icon, {0.5f, 0.5f}, {0, 4}, {size.y * 0.62f, size.y * 0.62f});
    return b;
}

Button* LayoutKit::ClickingButton(Object& o, float volume) {
    auto* b = o.AddComponent<Button>();
    auto* click = o.AddComponent<AudioSource>();
    click->clip = "audio/click.wav";
    click->volume = volume;
    // The listener holds a bare pointer, so the audio source must stay on the object for as long
    // as the button can be pressed.
    b->AddListener([click] { click->Play(); });
    return b;
}

// Swaps the clip on the source that the click listener already plays, so no listener has to be
// added again. A button without an audio source is returned unchanged.
Button* LayoutKit::Clicks(Button* button, const std::string& clip) {
    if (auto* click = button->object().GetComponent<AudioSource>()) click->clip = clip;
    return button;
}

std::function<void()> LayoutKit::Hide(Object* o) {
    // The callback may be kept longer than the object lives; it holds a Ref and tests it, so a
    // late call does nothing.
    Ref<Object> r = o;
    return [r] {
        if (r) r->SetActive(false);
    };
}

std::function<void()> LayoutKit::ShowObj(Object* o) {
    Ref<Object> r = o;
    return [r] {
        if (r) r->SetActive(true);
    };
}
