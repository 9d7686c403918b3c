#include "common/settings_panel.h"

#include <vector>

#include "common/layout_kit.h"
#include "common/popups.h"
#include "common/settings_back.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using engine::AppSettings;
using engine::Object;
using engine::Vector2;
using Switch = AppSettings::Switch;

namespace {
constexpr float kRowStep = 170;
constexpr Vector2 kSwitchSize{760, 140};

// Each switch's object name on the panel and the title its button reads.
struct SwitchFace {
    const char* name;
    const char* title;
};

SwitchFace FaceOf(Switch s) {
    switch (s) {
        case Switch::Sound: return {"SoundSwitch", "SOUND"};
        case Switch::Music: return {"MusicSwitch", "MUSIC"};
        case Switch::ReducedMotion: return {"MotionSwitch", "REDUCED MOTION"};
        case Switch::Vibration: return {"VibrationSwitch", "VIBRATION"};
    }
    return {"", ""};
}

// Green and the word ON, grey and the word OFF.
void Show(Object& sw, Switch s, bool on) {
    if (auto* img = sw.GetComponent<engine::Image>()) img->sprite = on ? Popups::kGreen : Popups::kGrey;
    if (Object* t = sw.FindChild("Text"))
        if (auto* text = t->GetComponent<engine::Text>()) text->text = SettingsPanel::Caption(s, on);
}

// The switches this device offers: vibration only where something can vibrate.
std::vector<Switch> Offered(const AppSettings* settings) {
    std::vector<Switch> out{Switch::Sound, Switch::Music, Switch::ReducedMotion};
    if (settings && settings->canVibrate()) out.push_back(Switch::Vibration);
    return out;
}
}  // namespace

const char* SettingsPanel::SwitchName(Switch s) { return FaceOf(s).name; }

std::string SettingsPanel::Caption(Switch s, bool on) { return std::string(FaceOf(s).title) + (on ? ": ON" : ": OFF"); }

engine::Button* SettingsPanel::Add(Object* parent, Object* canvas, const PopupLook& look, Vector2 anchor, Vector2 pos) {
    engine::Engine& e = canvas->engine();
    // The button first, so the panel, made after it, covers it while open.
    engine::Button* open = LayoutKit::MakeButton(parent, "SettingsBtn", "sprites/ui/button_round.svg", anchor, pos,
                                                 {kButtonSize, kButtonSize}, "", nullptr, 0, "sprites/ui/icon_settings.svg");
    if (!look.click.empty()) LayoutKit::Clicks(open, look.click);

    const std::vector<Switch> switches = Offered(AppSettings::Of(&e));
    const float rows = static_cast<float>(switches.size());
    // The panels' headers stretch with them (a quarter of the height, at most): the switches start
    // 30 px below that, and DONE takes the bottom 260 px.
    constexpr float kHeader = 0.255f, kGap = 30, kFoot = 260;
    const float height = (kGap + rows * kRowStep + kFoot) / (1 - kHeader);
    const float top = height * kHeader + kGap;
    const Vector2 panelSize{900, height};
    Object* popup = Popups::Frame(canvas, look, "SettingsPopup", panelSize, "SETTINGS");
    Object* panel = Popups::PanelOf(popup);
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const Switch s = switches[i];
        const float y = -top - kRowStep / 2 - static_cast<float>(i) * kRowStep;
        engine::Button* b = Popups::Add(panel, popup, look, {SwitchName(s), Popups::kGreen, Caption(s, true)}, {0.5f, 1.0f}, {0, y},
                                        kSwitchSize, 52);
        engine::Ref<Object> sw = &b->object();
        engine::Engine* en = &e;
        b->AddListener([en, sw, s] {
            AppSettings* settings = AppSettings::Of(en);
            if (!settings || !sw) return;
            settings->Toggle(s);
            Show(*sw, s, settings->Get(s));
        });
        const AppSettings* settings = AppSettings::Of(&e);
        Show(b->object(), s, settings ? settings->Get(s) : true);
    }
    Popups::Add(panel, popup, look, {"DoneBtn", Popups::kBlue, "DONE", nullptr, true}, {0.5f, 0.0f}, {0, 130}, {440, 130}, 54);
    open->AddListener(LayoutKit::ShowObj(popup));
    open->object().AddComponent<SettingsBack>()->popup = popup;
    return open;
}
