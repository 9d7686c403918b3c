// libFuzzer target for the two JSON readers, the settings and the input description, and the line
// index under both: any bytes give a result or one error naming the file and a line, never a crash,
// and no run time or memory that grows with the square of the nesting.
// The first byte picks the reader (even: settings, odd: input description); the rest is the text.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/core/json_line_index.h"
#include "platform/input/input_action_asset.h"
#include "platform/services/settings.h"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool limited = engine::JsonLineIndex::CheckLimits(text, "f.json").empty();
    if (limited) {
        const engine::JsonLineIndex lines(text);
        Check(lines.LineOf("/maps/0/name") >= 1);
    }
    if (data[0] % 2 == 0) {
        std::string error;
        const auto settings = engine::Settings::Parse(text, "f.json", error);
        Check(settings.has_value() == error.empty());
        Check(settings || error.rfind("f.json:", 0) == 0);
        Check(limited || !settings);
    } else {
        try {
            const auto asset = engine::InputActionAsset::FromJson(text, "f.inputactions", nullptr);
            Check(asset != nullptr && limited);
        } catch (const std::exception& e) {
            Check(std::string_view(e.what()).rfind("f.inputactions:", 0) == 0);
        }
    }
    return 0;
}
