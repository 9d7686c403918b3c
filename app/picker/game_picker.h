#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Object;
}

// The picker screen's controller: a tap on a game starts it in the same window; the back key opens
// (or closes) the quit popup, whose yes quits the application.
class GamePicker : public engine::Component {
public:
    engine::Ref<engine::Object> quitPopup;

    void OnUpdate() override;
    void Pick(const std::string& game);
    void Quit();
};
