#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Whole numbers written in a text, in decimal. None of these accepts a value outside int, hex, a
// decimal point or anything after the digits.
class TextNumber {
public:
    static bool IsDigit(char c);
    // Digits with an optional '+' or '-' before them, and white space around.
    static std::optional<int> Integer(std::string_view text);
    // Digits only, no sign, with white space around (a count, a step number).
    static std::optional<int> Digits(std::string_view text);
    // The number an object is named by ("12", a level's cell; "3", a board's row): digits and nothing
    // else, at least 1.
    static std::optional<int> OfName(std::string_view name);
};

}  // namespace engine
