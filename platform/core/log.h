#pragma once
#include <string>
#include <vector>

namespace engine {

// The debug and error logs. Lines go to standard error and are kept in memory so tests can read them.
class Log {
public:
    enum class Level { Debug, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Debug(const std::string& text);
    static void Error(const std::string& text);

    static const std::vector<Line>& Lines();
    static std::vector<std::string> Errors();
    static std::vector<std::string> Debugs();
    static void Clear();
    // Echo to standard error (on by default; tests may switch it off to keep output quiet).
    static void SetEcho(bool on);
};

}  // namespace engine
