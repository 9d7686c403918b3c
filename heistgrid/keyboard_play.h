#pragma once
#include "platform/core/ref.h"
#include "platform/ui/key_taker.h"

class Character;
class SwipeDetection;
namespace engine {
class Object;
}  // namespace engine

namespace Heistgrid {

// The board's keys: the arrows slide the selected character as a swipe on it would, Tab selects the
// next character on the board and Shift+Tab the one before (the thief is selected when the level
// starts). A ring on the board shows the selection. While a
// touch on the selected character would belong to the interface (a popup, the loading panel), the
// keys are the focus's.
class KeyboardPlay : public engine::KeyTaker {
public:
    engine::Ref<SwipeDetection> swipeDetection;
    engine::Ref<engine::Object> marker;
    int selected = 0;

    // After the level's set-up, so the first frame shows the thief selected.
    KeyboardPlay() { SetExecutionOrder(100); }
    void OnCreate() override;
    void OnStart() override { OnUpdate(); }
    bool TakeKey(engine::Key key, bool shift) override;
    void OnUpdate() override;
    Character* Selected() const;

private:
    bool BoardTakesKeys() const;
    void Select(int step);
};

}  // namespace Heistgrid
