#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "tileshift/celeb_image.h"

namespace engine {
class AudioSource;
class Camera;
class Image;
class Object;
class RewardedAd;
class Text;
}  // namespace engine

namespace Tileshift {
class Stopwatch;
class TileScript;
}  // namespace Tileshift

// The Tileshift play screen: the level's picture cut onto a grid with its last cell empty, shuffled
// solvably; a tap slides a neighbour of the empty cell into it; when every tile is home the time is
// kept, the next level unlocked, and a second later the congratulation screen replaces the grid.
class GameScript : public engine::Component {
public:
    // A grid template and the place it is made at.
    struct GridTemplate {
        engine::Template shape;
        engine::Vector3 position{};
    };

    engine::Ref<engine::Object> emptySpace;
    std::vector<engine::Ref<Tileshift::TileScript>> tiles;
    std::string slidingAudio;
    engine::Ref<engine::AudioSource> sound;
    engine::Ref<engine::Text> celebName;
    engine::Ref<engine::Text> bestScore;
    std::vector<GridTemplate> gridTemplates;
    Tileshift::CelebImage imagesToApply;
    engine::Ref<engine::Image> celebRefImage;
    engine::Ref<engine::Object> congratsUI;
    engine::Ref<engine::Text> playerTimeUI;
    engine::Ref<engine::Text> bestTimeUI;
    engine::Ref<engine::Object> semiTransparentBg;
    engine::Ref<engine::Object> newHighScoreObj;
    engine::Ref<engine::Object> bottomPart;
    engine::Ref<engine::Object> newGameBtn;
    engine::Ref<engine::Image> nextLevelImage;
    engine::Ref<engine::Text> nextLevelName;
    engine::Ref<engine::RewardedAd> rewardAd;
    // Sounded once as the picture completes (optional).
    std::string completeAudio;

    void OnStart() override;
    void OnUpdate() override;

    void Shuffle();
    int FindIndexOfTile(const Tileshift::TileScript* ts) const;
    // The board as the rules read it: each cell's tile number in cell order, kEmpty for the empty cell.
    std::vector<int> CellNumbers() const;
    void NextLevel();
    void GoToHomeScreen();
    // The key of a way: the piece next to the empty cell on the opposite side moves that way into it
    // (dy = 1, up: the piece below the gap moves up), as a tap on that piece would. False when no
    // piece is there or the picture is complete.
    bool SlideTowards(int dx, int dy);

    int EmptySpaceIndex() const { return emptySpaceIndex; }
    int GridSize() const { return gridSize; }
    int SelectedLevel() const { return selectedLevel; }
    // True from the moment the picture is complete: later taps change nothing.
    bool IsComplete() const { return isComplete; }
    engine::Object* Grid() const { return grid.Get(); }
    // A win check is due (every tap schedules one, moving or not).
    bool WinCheckPending() const { return IsInvoking(&GameScript::CheckForWin); }

private:
    void SetCamera();
    void CreateGrid();
    void AssignImagesToGrid(const std::vector<engine::Object*>& gridItems);
    // The tile in `cell` moves into the empty cell, which takes its place.
    void SlideIntoEmpty(int cell);
    void HandleTap();
    // What a tap on a tile does: it slides when it is next to the empty cell; a win check follows.
    void TapTile(Tileshift::TileScript* ts, engine::Vector3 at);
    void CheckForWin();
    void EndGamePlay();
    void ShowCongratsUI();
    int CellCount() const { return static_cast<int>(tiles.size()); }

    engine::Ref<engine::Camera> _camera;
    int emptySpaceIndex = 0;
    int gridSize = 0;
    int selectedLevel = 0;
    engine::Ref<Tileshift::Stopwatch> stopwatch;
    engine::Ref<engine::Object> grid;
    bool isComplete = false;
};
