#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A text from a file or a player as an error message shows it, so that broken content can neither
// flood nor garble the log: in double quotes, a quote or a backslash escaped with a backslash, a
// line feed, carriage return or tab as \n, \r or \t, every other control byte and every byte outside
// ASCII as \xNN, and cut after `maxShown` bytes with "..." before the closing quote.
class QuotedText {
public:
    // Enough of a field of content data (a level's location, a step count).
    static constexpr std::size_t kShown = 24;
    // Enough of a name someone chose (an object path, a script's command, a control path).
    static constexpr std::size_t kNameShown = 80;

    static std::string Of(std::string_view text, std::size_t maxShown = kShown);
    static std::string Name(std::string_view name) { return Of(name, kNameShown); }
};

}  // namespace engine
