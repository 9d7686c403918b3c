/*
 * Steps through the tutorial by popping one entry of its own solution queue per ShowDemo call and
 * deriving the step number from what is left. LevelManager fills the queue and the step total
 * while the level loads, so ShowDemo has to come after that. GameManager asks
 * CheckIfDemoStepAvailable before a move and drops the move on true.
 */
#include "combtrail/demo_manager.h"

#include "combtrail/directional_arrows.h"
#include "combtrail/game_manager.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace Combtrail {

void DemoManager::Init() {
    const int level = GameManager::SelectedLevel();
    if (level == 1 || level == 2) demoLevel = level;
}

int DemoManager::StepNumber() const {
    const GameManager* gm = GameManager::Instance();
    const int steps = gm ? gm->stepsInSolution : 0;
    // With 5 solution steps and 4 still queued this gives 5 - 4 + 1 = 2.
    return steps - static_cast<int>(solution.size()) + 1;
}

std::string DemoManager::AssignDemoText(int level, int step) {
    if (level == 1 && step == 1)
        return "Objective of this game is to help the bee collect honey from all the boxes.\nTo make the bee move,\nclick on the arrow sign.";
    if (level == 1 && step == 2)
        return "Good! Now move further and collect the honey from the remaining boxes.\nNote that to unlock the next level you have to collect honey from all the boxes.";
    if (level == 2 && step == 1)
        return "Hint ! Note that now you have two ways to go.\nMake your choice wisely, because you cannot step in to the box again, once your bee has moved in it.\nSo you might get stuck.";
    if (level == 2 && step == 2)
        return "Hmmm! That my friend is not a good move.\nYou will get stuck.You may want to click on the other arrow.\nBy the way you can always undo a move by clicking on undo button.";
    if (level == 2 && step == 3)
        return "Hmmm! See, now you can only choose one of the two ways and in either case you will get to a dead end.\nYou can do an undo of previous move now or you can try getting stuck:) !";
    return "";
}

bool DemoManager::ShowHighligher(int level, int step) {
    if (level == 1) return step == 1 || step == 2;
    if (level == 2) return step == 2;
    return false;
}

void DemoManager::ShowDemo() {
    if (demoLevel == -1 || solution.empty()) return;
    // Taken before the pop, which shortens the queue and would give the following step's number.
    const int step = StepNumber();
    const Directions d = solution.front();
    solution.pop_front();
    if (GameManager* gm = GameManager::Instance())
        if (auto& arrow = gm->arrows[static_cast<std::size_t>(d)]) arrow->ToggleHighlighter(ShowHighligher(demoLevel, step));
    const std::string text = AssignDemoText(demoLevel, step);
    if (demoText) demoText->text = text;
    if (!demoPopup) return;
    // A step without text, such as step 4 of level 2, leaves the popup hidden.
    demoPopup->SetActive(false);
    if (!text.empty()) demoPopup->SetActive(true);
}

bool DemoManager::CheckIfDemoStepAvailable(Directions direction) {
    const int a = StepNumber();
    // While entries remain, ShowDemo pops one, so the step becomes 3 and a second press of Right
    // goes through.
    if (a == 2 && direction == Directions::Right && demoLevel == 2) {
        ShowDemo();
        return true;
    }
    // BottomLeft at step 2 or 3 switches the tutorial off; later ShowDemo calls return at once.
    if (demoLevel == 2 && direction == Directions::BottomLeft && (a == 2 || a == 3)) demoLevel = -1;
    return false;
}

}  // namespace Combtrail
