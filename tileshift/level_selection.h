#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "tileshift/celeb_image.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace Tileshift {

// The level selection panel: twelve cells, named by their level numbers, each showing the level's
// picture, name and best time once unlocked, or a question mark and "Locked" before. Choosing an
// unlocked cell stores the level and opens the play screen; the back key returns to the main menu.
class LevelSelection : public engine::Component {
public:
    CelebImage imageToApply;
    std::string questionMarkImage;
    engine::Ref<engine::Object> content;
    engine::Ref<engine::Object> mainMenu;

    void OnStart() override;
    void OnUpdate() override;
    void LevelSelected(int levelNo);

private:
    int GetLevelStatus(int levelNo) const;
    void SetLevelStatusUnlocked(int LevelNo);
    void SetImage(int level, int status, engine::Image* applyTo);
    void SetCelebName(int level, int status, engine::Text* textField);
    void UpdateStatusText(int level, int status, engine::Text* textObj);
};

}  // namespace Tileshift
