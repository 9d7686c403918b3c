#pragma once
#include <string>

#include "common/layout_kit.h"
#include "platform/math/color.h"
#include "platform/ui/font_asset.h"

// How a game's popups look: the panel they stand on, their messages, and the click of their buttons.
struct PopupLook {
    std::string panel = "sprites/ui/panel_small.svg";
    engine::Color ink = engine::Color::Black();
    engine::FontAsset messageFont = LayoutKit::kBold;
    float messageFontSize = 44;
    // Long messages break into lines at the label's width.
    bool wrapMessages = false;
    // Empty keeps LayoutKit's click.
    std::string click;
};
