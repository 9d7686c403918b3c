#pragma once
#include <string>

#include "common/popup_look.h"
#include "platform/core/engine.h"
#include "platform/math/vector2.h"
#include "platform/services/app_settings.h"

namespace engine {
class Button;
}

// The settings button ("SettingsBtn") and the panel it opens ("SettingsPopup"), alike on the
// picker and on every game's first screen. The panel holds one ordinary button a switch:
// "SoundSwitch", "MusicSwitch", "MotionSwitch" and, where the device can vibrate,
// "VibrationSwitch". A switch says its state in words ("SOUND: ON") as well as in its colour, and
// a press changes the application's settings at once.
class SettingsPanel {
public:
    // The button is square and at least 44 CSS pixels on a 360-pixel-wide phone.
    static constexpr float kButtonSize = 140;

    // The button on `parent` at `pos` from `anchor`, and its panel at the end of `canvas`, so the
    // panel draws over everything already there. Returns the button.
    static engine::Button* Add(engine::Object* parent, engine::Object* canvas, const PopupLook& look, engine::Vector2 anchor,
                               engine::Vector2 pos);

    static const char* SwitchName(engine::AppSettings::Switch s);
    // What a switch says: its setting and ON or OFF.
    static std::string Caption(engine::AppSettings::Switch s, bool on);
};
