/*
 * Wraps LayoutKit's button and popup builders so that Combtrail's screens share one click sound,
 * panel picture and message style.
 */
#include "combtrail/screens/combtrail_look.h"

#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Combtrail {

engine::Button* CombtrailLook::Button(engine::Object* parent, const std::string& name, const std::string& sprite, engine::Vector2 anchor,
                                      engine::Vector2 pos, engine::Vector2 size, const std::string& caption, std::function<void()> onClick,
                                      float fontSize, const std::string& icon) {
    engine::Button* b = LayoutKit::MakeButton(parent, name, sprite, anchor, pos, size, caption, std::move(onClick), fontSize, icon);
    // Replaces the clip on the button's audio source; a button without that component is left as
    // it is.
    if (auto* click = b->object().GetComponent<engine::AudioSource>()) click->clip = kClick;
    return b;
}

engine::Object* CombtrailLook::Popup(engine::Object* canvas, const std::string& name, engine::Vector2 panelSize, const std::string& title,
                                     const std::string& message, float messageY) {
    engine::Object* popup = LayoutKit::Popup(canvas, name, panelSize, title, kPanel);
    if (!message.empty()) {
        // Hangs on the inner panel under the name "Message", by which callers can find it to
        // resize it. It is 110 narrower than the panel, so a 900 wide popup gets a 790 wide text.
        auto* t = LayoutKit::Label(LayoutKit::PanelOf(popup), "Message", message, {0.5f, 0.5f}, {0, messageY}, {panelSize.x - 110, 260}, 42,
                                   kInk, LayoutKit::kBold);
        t->wrap = true;
    }
    return popup;
}

}  // namespace Combtrail
