#pragma once
#include <optional>
#include <string_view>

#include "combtrail/rules/directions.h"

namespace Combtrail {

// The names of the directions as level text writes them ("TopLeft", ..., "BottomRight").
class DirectionNames {
public:
    static std::string_view Name(Directions d);
    // Exact match, letter case included; nullopt for anything else.
    static std::optional<Directions> Parse(std::string_view name);
};

}  // namespace Combtrail
