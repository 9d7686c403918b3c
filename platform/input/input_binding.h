#pragma once
#include <string>

namespace engine {

// One binding of an action map, as the description writes it. `groups` is a ';'-separated list.
struct InputBinding {
    std::string name, id, path, interactions, processors, groups, action;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

}  // namespace engine
