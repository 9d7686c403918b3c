#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/vector2.h"

class Character;
namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace Heistgrid {

// The tutorial of levels 1 to 3: a pointing hand plays each step's gesture and a hint box shows a
// caption; both hide after 3.2 seconds or when a move starts. Some steps name a target square:
// when the thief's move ends on it, the next step is shown.
class DemoManager : public engine::Component {
public:
    engine::Ref<engine::Animator> handAnimator;
    engine::Ref<engine::Object> hintBox;
    engine::Ref<Character> demo3Cop;
    int step = 0;

    void Init();
    void CharacterMoved(Character* character);
    void SpecialCaseForCop(Character* character);
    void TurnOffDemoObjects();
    void ToggleDemoItems(bool flag);
    void NextStep();

private:
    void ShowStep();
    void SetAnimation(int no);
    void ResetAllBoolInAnimator();
    engine::Routine TurnOffDemoObjectsWithDelay(int lastStep);
    static std::string HintNo(int stepNo);
    static std::vector<int> DemoSteps(int stepNo);
    static engine::Vector2 BoxPosition(int stepNo);
};

}  // namespace Heistgrid
