#pragma once
#include <deque>
#include <string>

#include "combtrail/rules/directions.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace Combtrail {

// The tutorial of levels 1 and 2. It follows the level's solution, one entry per step: a popup text
// for the step, the glow on the arrow of the solution's move, and in level 2 one refusal of the bad
// move `Right`.
class DemoManager : public engine::Component {
public:
    int demoLevel = -1;
    engine::Ref<engine::Object> demoPopup;
    engine::Ref<engine::Text> demoText;
    std::deque<Directions> solution;

    void Init();
    void ShowDemo();
    // True when the tutorial refuses this move (nothing else happens then).
    bool CheckIfDemoStepAvailable(Directions direction);

    // The number of the next step: entries taken so far plus one.
    int StepNumber() const;
    static std::string AssignDemoText(int level, int step);
    static bool ShowHighligher(int level, int step);
};

}  // namespace Combtrail
