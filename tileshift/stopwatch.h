#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace Tileshift {

// The running time of a play: one tick as the screen starts, then one every second of game time
// (so it stands still while the application is paused), until StopTime.
class Stopwatch : public engine::Component {
public:
    engine::Ref<engine::Text> timeText;
    int seconds = 0;
    int minutes = 0;

    void OnStart() override;
    void StopTime();
    std::string GetTime() const;

private:
    void AddToSeconds();
};

}  // namespace Tileshift
