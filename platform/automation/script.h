#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A parsed play script: one command a line, checked as a whole before anything runs.
// Coordinates are reference pixels (1080 x 1920) with the origin at the top left; paths are object
// names from the top of the screen joined by '/'.
class Script {
public:
    enum class Kind {
        Wait,          // seconds
        TouchDown,     // x y
        TouchMove,     // x y
        TouchUp,       // x y
        Tap,           // x y
        Swipe,         // x1 y1 x2 y2 seconds
        TapObject,     // path
        SwipeObject,   // path direction
        Key,           // key
        KeyDown,       // key
        KeyUp,         // key
        Screenshot,    // file
        Dump,          // file
        ExpectText,    // path text
        ExpectShown,   // path
        ExpectHidden,  // path
        ExpectFocused, // path: the button the keyboard's focus is on
        Quit,
    };
    enum class Direction { Up, Down, Left, Right };

    struct Command {
        Kind kind = Kind::Quit;
        int line = 0;
        std::vector<double> numbers;  // coordinates and seconds, in the order written
        std::string path;             // object path
        std::string argument;         // key name, file name or expected text (line breaks already made)
        Direction direction = Direction::Up;
    };

    // Reads and checks a whole script. On a problem: nullopt and `error` = "FILE:LINE: problem".
    static std::optional<Script> Parse(std::string_view text, const std::string& fileName, std::string& error);
    // Parse on a file's contents; a file that cannot be read is reported as "FILE: cannot read".
    static std::optional<Script> Load(const std::filesystem::path& file, std::string& error);

    // A script made in code (a test's tap or swipe), named `fileName` in its messages.
    static Script Of(std::vector<Command> commands, std::string fileName) {
        Script s;
        s.fileName_ = std::move(fileName);
        s.commands_ = std::move(commands);
        return s;
    }

    static bool IsKeyName(std::string_view name);
    // A command's seconds are at most a day, so that every script ends.
    static constexpr double kMaxSeconds = 24 * 60 * 60;
    // Coordinates lie within a few screens of the reference frame (1080 wide, at most 2520 tall):
    // enough to start a touch off the screen, never a number no frame can reach.
    static constexpr double kMaxCoordinate = 10000;
    // The longest script file read (a script of a million bytes is already tens of thousands of commands).
    static constexpr std::size_t kMaxBytes = 1 << 20;

    const std::string& fileName() const { return fileName_; }
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::string fileName_;
    std::vector<Command> commands_;
};

}  // namespace engine
