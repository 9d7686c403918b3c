#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace Heistgrid {

// The four swipe directions (and none), shared by the whole game, its rules and its tools.
enum class Directions : int { none = 0, left = 1, up = 2, right = 3, down = 4 };

inline constexpr std::array<Directions, 4> kSwipeDirections{Directions::left, Directions::up, Directions::right,
                                                            Directions::down};

// The name is also the characters' animation trigger and the word of the tutorial hand's table.
constexpr std::string_view DirectionName(Directions d) {
    switch (d) {
        case Directions::left: return "left";
        case Directions::up: return "up";
        case Directions::right: return "right";
        case Directions::down: return "down";
        case Directions::none: break;
    }
    return "none";
}

// One of the four swipe directions by its name; "none" and anything else are no direction.
constexpr std::optional<Directions> DirectionFromName(std::string_view name) {
    for (Directions d : kSwipeDirections)
        if (DirectionName(d) == name) return d;
    return std::nullopt;
}

}  // namespace Heistgrid
