#pragma once

// The four swipe directions (and none). The names are also the characters' animation triggers.
enum class Directions { none = 0, left = 1, up = 2, right = 3, down = 4 };

enum class CharacterType { thief = 0, cop = 1 };

// The play screen's input gate: swipes and undo are taken only in isTakingInput.
enum class State { isTakingInput = 0, notTakingInput = 1 };

inline const char* TriggerName(Directions d) {
    switch (d) {
        case Directions::left: return "left";
        case Directions::up: return "up";
        case Directions::right: return "right";
        case Directions::down: return "down";
        default: return "none";
    }
}
