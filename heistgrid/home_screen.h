#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Object;
}

// The home screen's back key and quitting: the back key closes the settings or the difficulty
// panel first; otherwise it opens or closes the quit popup.
class HomeScreen : public engine::Component {
public:
    engine::Ref<engine::Object> quitPopup;
    engine::Ref<engine::Object> difficultySelect;

    void OnUpdate() override;
    void Quit();
};
