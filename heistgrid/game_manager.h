#pragma once
#include <string>
#include <vector>

#include "common/singleton.h"
#include "heistgrid/rules/board_shape.h"
#include "heistgrid/rules/directions.h"
#include "heistgrid/rules/slide_rule.h"
#include "heistgrid/undo_record.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

class Character;
class Solution;
namespace engine {
class AudioSource;
class Object;
class RewardedAd;
}  // namespace engine

// The play screen's input gate: swipes and undo are taken only in isTakingInput.
enum class State { isTakingInput = 0, notTakingInput = 1 };

namespace Heistgrid {
class DemoManager;
class TileScript;

// The play screen's controller: the level being played, the step count, the input gate, the end
// of a level (win with stars, best result, unlocks and rewards; loss), undo and the daily hint.
// It holds the board the slide rule works on: its shape, the characters and the coin's tile.
class GameManager : public Singleton<GameManager> {
public:
    engine::Ref<engine::Object> grid;
    BoardShape board;
    // The thief first, then the cops in the level's order; their positions are the rule's board.
    std::vector<engine::Ref<Character>> characters;
    int selectedLevel = 1;
    engine::Ref<TileScript> coinTile;
    engine::Ref<engine::Object> coin;
    std::vector<UndoRecord> totalPathCovered;  // the undo stack, newest last
    engine::Ref<Solution> solution;
    engine::Ref<DemoManager> demoManager;
    engine::Ref<engine::RewardedAd> rewardAd;
    engine::Ref<engine::Object> rateUsPopup;
    bool isGameFinished = false;
    // The thief ran off the board; cleared when an undo brings it back.
    bool isGameLost = false;
    int targetScore = 0;
    int stepCount = 0;
    State currentState = State::isTakingInput;
    engine::Ref<engine::AudioSource> audioPlayer;
    std::string thiefRunSound, copRunSound, gongSound, popupSound, coinColletSound;

    void OnCreate() override;
    // The stored level is one of the game's (a stored number from elsewhere opens the level list instead).
    bool HasLevel() const { return hasLevel_; }
    // Swipes move characters only while the level is neither won nor lost.
    bool AcceptsMoves() const { return currentState == State::isTakingInput && !isGameFinished && !isGameLost; }

    int HighScore() const;
    void SetHighScore(int value);

    // Buttons.
    void RestartLevel();
    void Quit();
    void NextLevel();
    void Undo();
    void ShowHint();
    bool CanTakeHint() const;

    // A character placed on the board by the level's set-up.
    void AddCharacter(Character* character);
    // What the rule makes of swiping `who` in `direction` on the board as it stands.
    SlideRule::Outcome Slide(const Character& who, Directions direction) const;

    // Called by the movement rules.
    void GameWin();
    void GameLost();
    void AddStep(engine::Object* character, Directions direction, TileScript* lastTile);
    void IncreaseStepCount();
    TileScript* GetTile(int rowNo, int colNo) const;

    void PlayAudio(const std::string& clip);

private:
    bool hasLevel_ = true;
    void SetStars();
    void CheckForRateUs();
    void ShowWinScreen();
    void LooseGame();
    void RevertMove();
    engine::Routine UndoMovement(engine::Ref<engine::Object> character, Directions direction,
                                 engine::Ref<TileScript> targetTile);
};

}  // namespace Heistgrid
