#pragma once
#include "common/layout_kit.h"
#include "common/popup_look.h"
#include "platform/math/color.h"
#include "platform/ui/font_asset.h"

namespace Tileshift {

// The colours and fonts of Tileshift's screens: warm gold over deep blue.
class TileshiftLook {
public:
    static constexpr engine::Color kGold = engine::Color::FromBytes(255, 214, 90);
    static constexpr engine::Color kInk = engine::Color::FromBytes(40, 44, 78);
    // A level cell's status line.
    static constexpr engine::Color kMuted = engine::Color::FromBytes(110, 110, 140);
    // What the camera clears to, under every backdrop.
    static constexpr engine::Color kDeepBlue = engine::Color::FromBytes(28, 32, 64);
    static inline const engine::FontAsset kTitleFont = LayoutKit::Outlined(engine::Color::FromBytes(70, 30, 90), 7);
    // The congratulation's "WELL DONE!".
    static inline const engine::FontAsset kCheerFont = LayoutKit::Outlined(engine::Color::FromBytes(120, 40, 20), 6);

    static PopupLook Popups() {
        PopupLook look;
        look.ink = kInk;
        return look;
    }
};

}  // namespace Tileshift
