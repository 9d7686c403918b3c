#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace Combtrail {

class MainMenuHandler;

// The level selection panel: a button per level; levels not unlocked yet show a lock instead of
// their number and ignore taps. Choosing a level stores it and opens the play screen.
class LevelSelection : public engine::Component {
public:
    engine::Template lockObj;
    // The buttons of the levels that can be locked, each named after its level number (level 1 is
    // always playable and is not among them).
    std::vector<engine::Ref<engine::Object>> levelsObj;
    engine::Ref<MainMenuHandler> mainMenuHandler;
    engine::Ref<engine::Object> dialogBox;
    engine::Ref<engine::Object> highlighter;

    void OnCreate() override;
    void OnStart() override;

    bool LevelUnlocked(int level) const;
    void StartLevel(int level);

private:
    void CheckIfNewUser();
};

}  // namespace Combtrail
