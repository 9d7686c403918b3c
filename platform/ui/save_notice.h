#pragma once
#include <string>

#include "platform/core/component.h"

namespace engine {

class Engine;

// A short line along the bottom of the screen telling the player that progress cannot be saved and
// why. It stays over every screen for a few seconds, then goes; the game plays on.
class SaveNotice : public Component {
public:
    static constexpr double kSeconds = 8;
    static void Show(Engine& engine, const std::string& line);
    void OnUpdate() override;

private:
    double shownAt_ = -1;
};

}  // namespace engine
