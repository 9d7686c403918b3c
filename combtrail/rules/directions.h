#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Combtrail {

// The six ways out of a box. The value indexes a tile's neighbour slots and the arrow buttons; the
// name is what a level's solution is written in.
enum class Directions : std::int32_t { TopLeft = 0, TopRight = 1, Left = 2, Right = 3, BottomLeft = 4, BottomRight = 5 };

inline constexpr int kDirectionCount = 6;
inline constexpr std::array<Directions, kDirectionCount> kAllDirections{Directions::TopLeft,    Directions::TopRight,
                                                                        Directions::Left,       Directions::Right,
                                                                        Directions::BottomLeft, Directions::BottomRight};

}  // namespace Combtrail
