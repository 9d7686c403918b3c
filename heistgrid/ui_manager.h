#pragma once
#include <string>

#include "common/singleton.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace Heistgrid {

// The play screen's interface: the loading panel that holds input back, the step counter and the
// target, the stars and score texts of a win, the best result, and the win, loss, quit and hint popups.
class UIManager : public Singleton<UIManager> {
public:
    engine::Ref<engine::Text> currentStepsCount;
    engine::Ref<engine::Text> targetStepsCount;
    engine::Ref<engine::Object> gameLoosePopup;
    engine::Ref<engine::Object> resetPopup;
    engine::Ref<engine::Object> quitPopup;
    // Hint
    engine::Ref<engine::Object> hintPopup;
    engine::Ref<engine::Text> hintTextField;
    engine::Ref<engine::Object> canTakeHintBtns;
    engine::Ref<engine::Object> cantTakeHintBtns;
    // GameWin
    engine::Ref<engine::Object> newHighScore;
    engine::Ref<engine::Object> gameWinPopup;
    engine::Ref<engine::Object> starsObj;
    std::string starWinImg;
    engine::Ref<engine::Text> yourSoreText;
    engine::Ref<engine::Text> highScoreText;
    engine::Ref<engine::Object> nextLevelBtn;  // hidden after the last level
    engine::Ref<engine::Object> allLevelsDone;  // shown in its place after the last level
    // Loader
    engine::Ref<engine::Object> loaderObj;
    engine::Ref<engine::Object> loaderBar;
    engine::Ref<engine::Image> loaderFill;
    engine::Ref<engine::Object> continueBtn;

    void OnStart() override;
    void OnUpdate() override;

    void UpdateStepCount(int stepsCount);
    void SetTargetStepsCount(int stepCount);
    void SetStars(int amount);
    void SetWinScore();
    void ShowGameWinScreen();
    void ShowGameLooseScreen();
    void TurnOffLoader();
    void HintClicked();

    int GetLevelNo() const;

private:
    void TurnOnLoader();
    void CanTakeHint();
    engine::Routine Loading();
    static constexpr float kLoadingDuration = 1.0f;
};

}  // namespace Heistgrid
