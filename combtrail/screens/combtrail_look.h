#pragma once
#include <functional>
#include <string>

#include "common/layout_kit.h"
#include "common/popups.h"
#include "platform/math/color.h"
#include "platform/ui/font_asset.h"

namespace Combtrail {

// The colours, fonts and button of Combtrail's screens: honey and warm browns.
class CombtrailLook {
public:
    static constexpr engine::Color kHoney = engine::Color::FromBytes(255, 196, 40);
    static constexpr engine::Color kInk = engine::Color::FromBytes(92, 52, 14);
    static constexpr engine::Color kCream = engine::Color::FromBytes(255, 246, 220);
    // What the camera clears to, under every backdrop.
    static constexpr engine::Color kAmber = engine::Color::FromBytes(250, 190, 70);
    static inline const engine::FontAsset kTitleFont = LayoutKit::Outlined(engine::Color::FromBytes(110, 52, 8), 6);
    static inline const engine::FontAsset kCaptionFont = LayoutKit::Outlined(engine::Color::FromBytes(92, 45, 10), 3);
    static inline const char* const kPanel = "sprites/combtrail/panel.svg";
    static inline const char* const kClick = "audio/combtrail_click.wav";

    // A LayoutKit button that clicks with Combtrail's own click.
    static engine::Button* Button(engine::Object* parent, const std::string& name, const std::string& sprite, engine::Vector2 anchor,
                                  engine::Vector2 pos, engine::Vector2 size, const std::string& caption, std::function<void()> onClick,
                                  float fontSize = 56, const std::string& icon = "");
    // Popups on Combtrail's panel, their messages wrapped, their buttons with Combtrail's click.
    static PopupLook Popups() {
        PopupLook look;
        look.panel = kPanel;
        look.ink = kInk;
        look.messageFontSize = 42;
        look.wrapMessages = true;
        look.click = kClick;
        return look;
    }
    // A popup's message across its panel, less a margin either side.
    static PopupMessage Message(const std::string& text, float y, float panelWidth) { return {text, y, {panelWidth - 110, 260}}; }
};

}  // namespace Combtrail
