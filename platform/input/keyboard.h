#pragma once
#include <array>
#include <cstddef>

#include "platform/input/key.h"

namespace engine {

// Which keys are held, and which went down or up since the last frame started.
class Keyboard {
public:
    bool IsHeld(Key k) const { return held_[Index(k)]; }
    bool WasPressedThisFrame(Key k) const { return pressed_[Index(k)]; }
    bool WasReleasedThisFrame(Key k) const { return released_[Index(k)]; }

    void BeginFrame();
    // Each returns true when the key changed state (a repeated down while held changes nothing).
    bool Press(Key k);
    bool Release(Key k);

private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    static constexpr std::size_t kCount = static_cast<std::size_t>(Key::Count);
    std::array<bool, kCount> held_{};
    std::array<bool, kCount> pressed_{};
    std::array<bool, kCount> released_{};
};

}  // namespace engine
