#pragma once
#include <string>
#include <vector>

#include "platform/input/input_device_requirement.h"

namespace engine {

// A named set of devices; bindings belong to it through its binding group.
struct InputControlScheme {
    std::string name, bindingGroup;
    std::vector<InputDeviceRequirement> devices;
};

}  // namespace engine
