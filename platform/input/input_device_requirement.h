#pragma once
#include <string>

namespace engine {

// A device a control scheme asks for, e.g. "<Touchscreen>".
struct InputDeviceRequirement {
    std::string devicePath;
    bool isOptional = false;
    bool isOR = false;
};

}  // namespace engine
