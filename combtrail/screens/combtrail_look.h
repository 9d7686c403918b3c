#pragma once
#include <functional>
#include <string>

#include "common/layout_kit.h"
#include "platform/math/color.h"
#include "platform/ui/font_asset.h"

namespace Combtrail {

// The colours, fonts and button of Combtrail's screens: honey and warm browns.
class CombtrailLook {
public:
    static inline const engine::Color kHoney = engine::Color::FromBytes(255, 196, 40);
    static inline const engine::Color kInk = engine::Color::FromBytes(92, 52, 14);
    static inline const engine::Color kCream = engine::Color::FromBytes(255, 246, 220);
    static inline const engine::FontAsset kTitleFont{"fonts/DejaVuSans-Bold.ttf", engine::Color::FromBytes(110, 52, 8), 6};
    static inline const engine::FontAsset kCaptionFont{"fonts/DejaVuSans-Bold.ttf", engine::Color::FromBytes(92, 45, 10), 3};
    static inline const char* const kPanel = "sprites/combtrail/panel.svg";
    static inline const char* const kClick = "audio/combtrail_click.wav";

    // A LayoutKit button that clicks with Combtrail's own click.
    static engine::Button* Button(engine::Object* parent, const std::string& name, const std::string& sprite, engine::Vector2 anchor,
                                  engine::Vector2 pos, engine::Vector2 size, const std::string& caption, std::function<void()> onClick,
                                  float fontSize = 56, const std::string& icon = "");
    // A popup on Combtrail's panel with a message label ("Message") under its title.
    static engine::Object* Popup(engine::Object* canvas, const std::string& name, engine::Vector2 panelSize, const std::string& title,
                                 const std::string& message, float messageY);
};

}  // namespace Combtrail
