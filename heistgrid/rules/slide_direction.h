#pragma once
#include <optional>
#include <string_view>

namespace Heistgrid {

// Same values as the game's Directions enum, so the two convert with a plain cast.
enum class SlideDirection : int { None = 0, Left = 1, Up = 2, Right = 3, Down = 4 };

constexpr std::string_view SlideDirectionName(SlideDirection d) {
    switch (d) {
        case SlideDirection::Left: return "left";
        case SlideDirection::Up: return "up";
        case SlideDirection::Right: return "right";
        case SlideDirection::Down: return "down";
        case SlideDirection::None: break;
    }
    return "none";
}

constexpr std::optional<SlideDirection> SlideDirectionFromName(std::string_view name) {
    if (name == "left") return SlideDirection::Left;
    if (name == "up") return SlideDirection::Up;
    if (name == "right") return SlideDirection::Right;
    if (name == "down") return SlideDirection::Down;
    return std::nullopt;
}

}  // namespace Heistgrid
