#include "tileshift/rules/time_text.h"

#include <cstdio>

namespace Tileshift {
namespace {
std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

std::string TimeText::Clock(int minutes, int seconds) { return TwoDigits(minutes) + ":" + TwoDigits(seconds); }

std::string TimeText::Duration(int seconds) {
    // Negative counts never come from a play; treat them as the time of day they would wrap to.
    constexpr long long kDay = 24 * 3600;
    long long s = ((static_cast<long long>(seconds) % kDay) + kDay) % kDay;
    const int hours = static_cast<int>(s / 3600), minutes = static_cast<int>(s / 60 % 60), secs = static_cast<int>(s % 60);
    std::string text = TwoDigits(hours) + "h:" + TwoDigits(minutes) + "m:" + TwoDigits(secs) + "s";
    // Every "00h:" goes, as the format's own rule; only the leading hours can hold it.
    for (auto at = text.find("00h:"); at != std::string::npos; at = text.find("00h:")) text.erase(at, 4);
    return text;
}

}  // namespace Tileshift
