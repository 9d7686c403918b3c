#pragma once
#include <array>
#include <deque>
#include <string>

#include "combtrail/rules/directions.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

class GridManager;
namespace engine {
class AudioSource;
class RewardedAd;
}  // namespace engine

namespace Combtrail {

class Bee;
class DemoManager;
class DirectionalArrows;
class TileScript;

// The play screen's controller: starts the level, shows an arrow on every box the bee can fly to,
// turns arrow presses into bee moves, ends the level (a win pays honey and unlocks the next level;
// a loss shows its popup), undoes moves, and sells the hint that replays the level with its solution.
class GameManager : public engine::Component {
public:
    engine::Ref<GridManager> gridManager;
    engine::Ref<DemoManager> demoManager;
    engine::Ref<engine::AudioSource> audioPlayer;
    std::string winSound, popupSound, clickSound;
    std::array<engine::Ref<DirectionalArrows>, kDirectionCount> arrows;
    engine::Ref<Bee> bee;
    std::deque<Directions> solution;
    int stepsInSolution = 0;
    engine::Ref<engine::RewardedAd> rewardAd;

    // The play controller of the loaded screen, or null.
    static GameManager* Instance() { return _instance.Get(); }

    static int SelectedLevel();
    static void SetSelectedLevel(int value);
    static int HoneyCount();
    static void SetHoneyCount(int value);
    // Adds (or with a negative amount, takes) honey, kept between none and the largest count.
    static void AddHoney(int amount);

    void OnCreate() override;
    void OnStart() override;

    // An arrow on every box the bee can fly to from grid tile `box`, or the end of the level.
    void ShowDirectionalArrows(int box);
    void ArrowClicked(Directions direction);
    void Undo();
    void Hint();
    void TakeHint();

    // Whether the level was built whole (a broken level line leaves nothing to play).
    bool levelReady() const { return levelReady_; }
    // Whether the hint is sold: only when the level's written solution wins (set by the level reader).
    void SetHintOffered(bool offered) { hintOffered_ = offered; }
    bool hintOffered() const { return hintOffered_; }

private:
    void GameWin();
    bool HasPlayerWon() const;
    void HideDirectionalArrows();
    void CheckIfHintTaken();
    engine::Routine StartSolution();
    void Play(const std::string& clip);

    static inline engine::Ref<GameManager> _instance;
    bool levelReady_ = false;
    bool levelWon_ = false;
    bool hintOffered_ = false;
};

}  // namespace Combtrail
