#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Key {
    Escape, Back, LeftControl, RightControl, LeftShift, RightShift, Space, Return, F11, Left, Right, Up, Down, Tab,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Count
};

// Key names as scripts and backends write them: "Escape", "LeftControl", "S", "Digit1", ...
std::optional<Key> KeyFromName(std::string_view name);
std::string KeyName(Key key);

}  // namespace engine
