#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/ui/font_asset.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace Heistgrid {

// The level list of the chosen difficulty: a button per level, unlocked ones bright with their
// stars, locked ones ignoring taps. Choosing an unlocked level stores it and opens the play screen.
class LevelSelection : public engine::Component {
public:
    engine::FontAsset greyFont;
    engine::Ref<engine::Text> difficultyLevelTxt;
    engine::FontAsset yellowFont;
    engine::Ref<engine::Object> content;
    engine::Template levelTemplate;
    std::string starEnableImg;
    std::string levelUnlockedSprite;
    const engine::Color yellowColor{1, 0.8470589f, 0, 1};
    const engine::Color greyColor{0.568627f, 0.568627f, 0.568627f, 1};
    int difficulty = 1;

    void OnCreate() override;
    void OnUpdate() override;

    int Difficulty() const;
    void SetDifficulty(int value);

private:
    void SetDifficultyLevelText();
    void ShowLevels(int amount);
    void CheckLevelUnlockStatus(engine::Object* level, int levelNo, engine::Object* starsObj);
    void UnlockFirstLevels();
    void SelectLevel(int levelNo);
    void ChangeFontToYellow(engine::Text* textAsset);
    int GetLevelStatus(int levelNo) const;
    void UnlockLevel(int levelNo);
    int GetLevel(const std::string& str) const;
};

}  // namespace Heistgrid
