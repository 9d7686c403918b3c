#pragma once
#include <string>

namespace Tileshift {

// The two ways a time is written: the running clock ("00:07", "105:02") and a duration for best
// times ("01m:15s", "01h:01m:15s"; hours of the day only, the hours part left out when it is 00).
class TimeText {
public:
    static std::string Clock(int minutes, int seconds);
    static std::string Duration(int seconds);
};

}  // namespace Tileshift
