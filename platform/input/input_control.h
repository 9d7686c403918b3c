#pragma once

namespace engine {

// The controls a binding can name: the primary touch and the pointer (press and position) and keys.
enum class InputControl { TouchPress, TouchPosition, PointerPress, PointerPosition, Key };

}  // namespace engine
