#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace Combtrail {

// The play screen's interface: the honey label, the popups of level play, the cover shown while
// the solution plays, and the replay, next and home buttons. The back key opens the quit popup.
class UIManager : public engine::Component {
public:
    engine::Ref<engine::Text> honeyCountUI;
    engine::Ref<engine::Object> quitPopup;
    engine::Ref<engine::Object> nonClickableFilm;
    engine::Ref<engine::Object> hintPopup;
    // The hint button and its caption (see PutHintOutOfUse).
    engine::Ref<engine::Button> hintButton;
    engine::Ref<engine::Text> hintCaption;
    engine::Ref<engine::Object> notEnoughHoneyPopup;
    engine::Ref<engine::Object> GameWinUI;
    engine::Ref<engine::Text> winText;
    engine::Ref<engine::Object> GameLooseUI;
    // The level's number over the board ("LEVEL 7").
    engine::Ref<engine::Text> levelTitle;

    static UIManager* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void UpdateHoneyCount();
    // A level whose solution does not win sells no hint: its button takes no tap and is shown faded.
    void PutHintOutOfUse();
    void NextClicked();
    void ReplayClicked();
    void GoToHomeScreen();

private:
    static inline engine::Ref<UIManager> _instance;
};

}  // namespace Combtrail
