#pragma once
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/ui/font_asset.h"
#include "platform/video/draw_list.h"

namespace engine {
class Button;
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

// Small helpers that screen layouts use to build interface objects (what an editor would place).
// Positions are pixels from the anchor point of the parent's rectangle, y up.
class LayoutKit {
public:
    // The interface's fonts; a game's look makes its own outlined ones with Outlined.
    static constexpr const char* kBoldFile = "fonts/DejaVuSans-Bold.ttf";
    static inline const engine::FontAsset kBold{kBoldFile, engine::Color::Clear(), 0};
    static inline const engine::FontAsset kBoldOutlined{kBoldFile, engine::Color::FromBytes(40, 30, 70), 3};
    static inline const engine::FontAsset kRegular{"fonts/DejaVuSans.ttf", engine::Color::Clear(), 0};
    static engine::FontAsset Outlined(engine::Color outline, float width) { return {kBoldFile, outline, width}; }

    // The canvas at the top level of the screen.
    static engine::Object* Canvas(engine::Engine& e, const std::string& name, int sortingOrder = 0);
    // A plain rectangle (grouping object) with no image.
    static engine::Object* Box(engine::Object* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 pos,
                               engine::Vector2 size);
    // A rectangle that fills its parent.
    static engine::Object* Stretch(engine::Object* parent, const std::string& name);
    // A screen's background picture ("Background"): it covers the whole screen, whatever its shape,
    // at the picture's own aspect (width over height; the design's 9:16 unless told), centred and cut
    // off at two sides. In an interface it covers its parent (a canvas, or a panel that fills one),
    // catches no touch, and objects placed on the picture's features go inside it.
    static constexpr float kDesignAspect = 1080.0f / 1920.0f;
    static engine::Object* Backdrop(engine::Object* parent, const std::string& sprite, float aspect = kDesignAspect);
    // The same behind a world: under every other sprite, wherever the camera looks and however far it zooms.
    static engine::Object* Backdrop(engine::Engine& e, const std::string& sprite, float aspect = kDesignAspect);
    // A world sprite on an object (boards, pieces): its picture, its size in world units and its
    // drawing order among the world's sprites.
    static engine::SpriteRenderer* WorldSprite(engine::Object* o, const std::string& sprite, engine::Vector2 size, int order);
    static engine::Image* Picture(engine::Object* parent, const std::string& name, const std::string& sprite, engine::Vector2 anchor,
                                  engine::Vector2 pos, engine::Vector2 size, bool catchesTouches = false);
    static engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, engine::Vector2 anchor,
                               engine::Vector2 pos, engine::Vector2 size, float fontSize,
                               engine::Color color = engine::Color::White(), const engine::FontAsset& font = kBoldOutlined,
                               engine::HAlign align = engine::HAlign::Center);
    // A button with a background image and an optional caption (a child "Text") or icon (a child "Icon").
    static engine::Button* MakeButton(engine::Object* parent, const std::string& name, const std::string& sprite,
                                      engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                                      const std::string& caption, std::function<void()> onClick, float fontSize = 56,
                                      const std::string& icon = "");
    // Makes `o` a button that clicks audibly, the click first, whatever the button then does.
    static engine::Button* ClickingButton(engine::Object& o, float volume = 0.7f);
    // A button's click sound in place of the usual one; returns the button.
    static engine::Button* Clicks(engine::Button* button, const std::string& clip);
    static std::function<void()> Hide(engine::Object* o);
    static std::function<void()> ShowObj(engine::Object* o);
};
