#pragma once

namespace engine {

class Engine;

// The placeholder this build shows for a rewarded advertisement in the window: a card on top of
// everything, clearly labelled as a placeholder, that the player closes.
class AdCard {
public:
    static void Show(Engine& engine);
};

}  // namespace engine
