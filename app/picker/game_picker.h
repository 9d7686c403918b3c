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
    // Placed by Arrange for the screen's height, again whenever the window changes shape.
    engine::Ref<engine::Object> title;
    engine::Ref<engine::Object> tagline;
    engine::Ref<engine::Object> list;  // its children are the cards
    float cardStep = 330;

    void OnUpdate() override;
    // A short screen (4:3) drops the tag line and lifts the title; the cards sit centred in the room
    // between the title and the exit button.
    void Arrange(float height);
    void Pick(const std::string& game);
    void Quit();

private:
    float arrangedFor_ = 0;
};
