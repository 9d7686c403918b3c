#pragma once
#include "platform/core/engine.h"

// Marks a level button of a level selection as locked: its number label and its button are switched
// off (the number is no longer drawn, taps do nothing), its picture is dimmed, and a copy of the lock
// template is put on it as its child "lock".
class LevelLock {
public:
    static void Lock(engine::Object& levelButton, const engine::Template& lockTemplate);
    // A lock picture `size` pixels square, for a button of an interface.
    static engine::Template Template(const std::string& sprite, float size);
};
