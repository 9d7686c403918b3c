#pragma once
#include "common/layout_kit.h"
#include "common/popup_look.h"
#include "platform/math/color.h"
#include "platform/ui/font_asset.h"

namespace Heistgrid {

// The colours and fonts of Heistgrid's screens: gold and ink over a city at night.
class HeistgridLook {
public:
    static constexpr engine::Color kGold = engine::Color::FromBytes(255, 216, 0);
    static constexpr engine::Color kInk = engine::Color::FromBytes(52, 40, 86);
    // What the camera clears to, under every backdrop.
    static constexpr engine::Color kNight = engine::Color::FromBytes(22, 26, 52);
    // The number on a level button that is still locked.
    static constexpr engine::Color kLockedNumber = engine::Color::FromBytes(145, 145, 145);
    static inline const engine::FontAsset kTitleFont = LayoutKit::Outlined(engine::Color::FromBytes(90, 20, 40), 6);
    // The number on an unlocked level button.
    static inline const engine::FontAsset kUnlockedFont = LayoutKit::Outlined(engine::Color::FromBytes(120, 60, 10), 3);
    // The big panel of the difficulty choice and the win popup; the other popups stand on the small one.
    static constexpr const char* kLargePanel = "sprites/ui/panel.svg";

    static PopupLook Popups() {
        PopupLook look;
        look.ink = kInk;
        return look;
    }
};

}  // namespace Heistgrid
