#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::vector<Log::Line>& Store() {
    static std::vector<Log::Line> lines;
    return lines;
}
// A window's first screen is made on another thread while the window opens: both may log.
std::mutex& Guard() {
    static std::mutex guard;
    return guard;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
void Write(Log::Level level, const std::string& text) {
    const std::lock_guard<std::mutex> lock(Guard());
    // Keep a bounded history: a long session must not grow without limit.
    auto& lines = Store();
    if (lines.size() >= 10000) lines.erase(lines.begin(), lines.begin() + 5000);
    lines.push_back({level, text});
    if (Echo()) std::fprintf(stderr, "%s%s\n", level == Log::Level::Error ? "error: " : "", text.c_str());
}
std::vector<std::string> Filter(Log::Level level) {
    const std::lock_guard<std::mutex> lock(Guard());
    std::vector<std::string> out;
    for (const auto& l : Store())
        if (l.level == level) out.push_back(l.text);
    return out;
}
}  // namespace

void Log::Debug(const std::string& text) { Write(Level::Debug, text); }
void Log::Error(const std::string& text) { Write(Level::Error, text); }
const std::vector<Log::Line>& Log::Lines() { return Store(); }
std::vector<std::string> Log::Errors() { return Filter(Level::Error); }
std::vector<std::string> Log::Debugs() { return Filter(Level::Debug); }
void Log::Clear() {
    const std::lock_guard<std::mutex> lock(Guard());
    Store().clear();
}
void Log::SetEcho(bool on) { Echo() = on; }

}  // namespace engine
