/*
 * Translates both ways through one table indexed by the enum's value, so its order must follow
 * Directions: entry 3, Right, is value 3.
 */
#include "combtrail/rules/direction_names.h"

namespace Combtrail {
namespace {
constexpr std::string_view kNames[kDirectionCount] = {"TopLeft", "TopRight", "Left", "Right", "BottomLeft", "BottomRight"};
}

std::string_view DirectionNames::Name(Directions d) {
    const int i = static_cast<int>(d);
    // A value cast from outside 0 to 5 gives "?", which Parse does not accept.
    return i >= 0 && i < kDirectionCount ? kNames[i] : std::string_view("?");
}

std::optional<Directions> DirectionNames::Parse(std::string_view name) {
    for (int i = 0; i < kDirectionCount; ++i)
        if (name == kNames[i]) return static_cast<Directions>(i);
    return std::nullopt;
}

}  // namespace Combtrail
