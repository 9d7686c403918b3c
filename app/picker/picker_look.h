#pragma once
#include "common/layout_kit.h"
#include "common/popup_look.h"
#include "platform/math/color.h"
#include "platform/ui/font_asset.h"

// The colours and fonts of the game picker: gold and ink over violet.
class PickerLook {
public:
    static constexpr engine::Color kGold = engine::Color::FromBytes(255, 216, 0);
    static constexpr engine::Color kInk = engine::Color::FromBytes(52, 40, 86);
    // The card of a game that is not built yet.
    static constexpr engine::Color kMuted = engine::Color::FromBytes(120, 112, 140);
    // What the camera clears to, under the backdrop.
    static constexpr engine::Color kViolet = engine::Color::FromBytes(30, 22, 64);
    static inline const engine::FontAsset kTitleFont = LayoutKit::Outlined(engine::Color::FromBytes(40, 20, 80), 6);

    static PopupLook Popups() {
        PopupLook look;
        look.ink = kInk;
        return look;
    }
};
