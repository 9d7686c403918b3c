#pragma once
#include <string>
#include <vector>

namespace engine {

struct InputBinding {
    std::string name, id, path, interactions, processors, groups, action;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

struct InputDeviceRequirement {
    std::string devicePath;
    bool isOptional = false;
    bool isOR = false;
};

struct InputControlScheme {
    std::string name, bindingGroup;
    std::vector<InputDeviceRequirement> devices;
};

}  // namespace engine
