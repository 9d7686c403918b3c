/*
 * Builds a LayoutKit button from the caller's values and passes it through LayoutKit::Clicks with
 * Combtrail's click sound.
 */
#include "combtrail/screens/combtrail_look.h"

namespace Combtrail {

engine::Button* CombtrailLook::Button(engine::Object* parent, const std::string& name, const std::string& sprite, engine::Vector2 anchor,
                                      engine::Vector2 pos, engine::Vector2 size, const std::string& caption, std::function<void()> onClick,
                                      float fontSize, const std::string& icon) {
    // The callback arrives by value, so it can be moved on without another copy.
    return LayoutKit::Clicks(LayoutKit::MakeButton(parent, name, sprite, anchor, pos, size, caption, std::move(onClick), fontSize, icon),
                             kClick);
}

}  // namespace Combtrail
