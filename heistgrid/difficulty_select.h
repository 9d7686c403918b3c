#pragma once
#include "platform/core/component.h"

// The difficulty buttons: store the choice and open the level selection.
class DifficultySelect : public engine::Component {
public:
    void SelectDifficulty(int num);
};
