// libFuzzer target for the play-script parser: any bytes parse to a script or to one error that names
// the file and a line, and every command of a parsed script is well formed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/script.h"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = engine::Script::Parse(text, "f.txt", error);
    Check(script.has_value() == error.empty());
    if (!script) {
        Check(error.rfind("f.txt:", 0) == 0);
        return 0;
    }
    int lastLine = 0;
    for (const auto& c : script->commands()) {
        Check(c.line > lastLine);
        lastLine = c.line;
        using K = engine::Script::Kind;
        // Every command ends and touches within a few screens: seconds (the last number of a wait or a
        // swipe) up to a day, coordinates up to their bound.
        for (std::size_t i = 0; i < c.numbers.size(); ++i) {
            const double n = c.numbers[i];
            const bool seconds = (c.kind == K::Wait || c.kind == K::Swipe) && i + 1 == c.numbers.size();
            Check(n >= 0 && n <= (seconds ? engine::Script::kMaxSeconds : engine::Script::kMaxCoordinate));
        }
        if (c.kind == K::TapObject || c.kind == K::SwipeObject || c.kind == K::ExpectText || c.kind == K::ExpectShown ||
            c.kind == K::ExpectHidden)
            Check(!c.path.empty() && c.path.front() != '/' && c.path.back() != '/');
        if (c.kind == K::Key || c.kind == K::KeyDown || c.kind == K::KeyUp) Check(engine::Script::IsKeyName(c.argument));
    }
    return 0;
}
