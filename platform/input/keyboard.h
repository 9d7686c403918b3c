#pragma once
#include <array>

#include "platform/input/key.h"

namespace engine {

class Keyboard {
public:
    bool IsHeld(Key k) const { return held_[Index(k)]; }
    bool WasPressedThisFrame(Key k) const { return pressed_[Index(k)]; }
    bool WasReleasedThisFrame(Key k) const { return released_[Index(k)]; }

    void BeginFrame() {
        pressed_.fill(false);
        released_.fill(false);
    }
    void Press(Key k) {
        if (!held_[Index(k)]) pressed_[Index(k)] = true;
        held_[Index(k)] = true;
    }
    void Release(Key k) {
        if (held_[Index(k)]) released_[Index(k)] = true;
        held_[Index(k)] = false;
    }

private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    static constexpr std::size_t kCount = static_cast<std::size_t>(Key::Count);
    std::array<bool, kCount> held_{};
    std::array<bool, kCount> pressed_{};
    std::array<bool, kCount> released_{};
};

}  // namespace engine
