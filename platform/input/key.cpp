/*
 * Converts between keys and their names. KeyFromName searches through KeyName's results, so both
 * directions share one set of names.
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>

namespace engine {
namespace {
// Indexed by the enum value, so the order must match the first enumerators of Key, Escape to Tab.
const std::array<const char*, 14> kNamed = {"Escape", "Back", "LeftControl", "RightControl", "LeftShift", "RightShift",
                                            "Space",  "Return", "F11",       "Left",         "Right",     "Up",
                                            "Down",   "Tab"};
}

std::string KeyName(Key key) {
    int k = static_cast<int>(key);
    if (k < static_cast<int>(kNamed.size())) return kNamed[k];
    // Relies on A to Z being consecutive: Key::A is 14, so Key::C (16) gives 'A' + 2, "C".
    if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + (k - static_cast<int>(Key::A))));
    if (key >= Key::Digit0 && key <= Key::Digit9) return "Digit" + std::to_string(k - static_cast<int>(Key::Digit0));
    return "";
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (KeyName(static_cast<Key>(k)) == name) return static_cast<Key>(k);
    return std::nullopt;
}

}  // namespace engine
