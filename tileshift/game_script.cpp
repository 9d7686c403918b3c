/*
 * Runs one level of a sliding picture puzzle, from building and shuffling the grid to storing the
 * result. Taps and directional moves both go through TapTile, which slides a tile into the gap and
 * schedules a win check; the check leads once to EndGamePlay. The methods share one rule: tiles[k]
 * holds the tile whose targetPosition is cell k, and emptySpaceIndex names the cell without a
 * tile. Code that moves a tile must update the slot, the target and the empty cell together.
 */
#include "tileshift/game_script.h"

#include <cmath>

#include "common/analytics_events.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/store/storage.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/services/rewarded_ad.h"
#include "platform/video/camera.h"
#include "platform/ui/announcer.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_pieces.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/services/app_settings.h"
#include "tileshift/game_constants.h"
#include "tileshift/rules/board_shuffle.h"
#include "tileshift/rules/board_view.h"
#include "tileshift/rules/tap_rule.h"
#include "tileshift/stopwatch.h"
#include "tileshift/tile_script.h"

using engine::Storage;
using Tileshift::GameConstants;
using Tileshift::TileScript;

// The order matters: the level number picks the texts, the grid and the picture, and Shuffle needs
// the tiles and empty cell that CreateGrid sets up.
void GameScript::OnStart() {
    selectedLevel = Storage::GetInt(GameConstants::selected_level, 0);
    AnalyticsEvents::SendLevelStartEvent(selectedLevel);
    if (celebName) celebName->text = GameConstants::GetCelebName(selectedLevel);
    if (bestScore) bestScore->text = "Best: " + GameConstants::GetTime(GameConstants::StoredBest(selectedLevel));
    stopwatch = object().GetComponent<Tileshift::Stopwatch>();
    if (celebRefImage) celebRefImage->sprite = imagesToApply.Of(selectedLevel);
    SetCamera();
    CreateGrid();
    emptySpaceIndex = CellCount() - 1;
    Shuffle();
}

void GameScript::SetCamera() {
    _camera = engine::Camera::Main();
    // Without a camera HandleTap ignores taps, while SlideTowards still works because it needs no
    // raycast.
    if (!_camera) return;
    const float aspect = engine::Camera::ScreenHeight() / engine::Camera::ScreenWidth();
    _camera->orthographicSize = Tileshift::BoardView::OrthographicSize(aspect);
}

void GameScript::CreateGrid() {
    const int index = GameConstants::GetGridToCreate(selectedLevel);
    // Checked while still signed, since a negative index cast to size_t would become a huge one.
    // Returning here leaves no empty cell set, and Shuffle then does nothing.
    if (index < 0 || index >= static_cast<int>(gridTemplates.size())) {
        engine::Log::Error("GameScript: no grid template " + std::to_string(index));
        return;
    }
    const GridTemplate& t = gridTemplates[static_cast<std::size_t>(index)];
    engine::Object* made = engine().Create(t.shape, t.position);
    grid = made;
    std::vector<engine::Object*> gridItems;
    for (std::size_t i = 0; i < made->ChildCount(); ++i) gridItems.push_back(made->Child(i));
    const int n = static_cast<int>(gridItems.size());
    tiles.assign(static_cast<std::size_t>(n), {});
    // The template is taken to be square: 9 children give 3 and 16 give 4, while 10 would be cut
    // down to 3.
    gridSize = static_cast<int>(std::sqrt(static_cast<double>(n)));
    // The last child is the gap, so its slot stays null and only the first n - 1 children supply
    // tiles.
    for (int k = 0; k + 1 < n; ++k) tiles[static_cast<std::size_t>(k)] = gridItems[static_cast<std::size_t>(k)]->GetComponent<TileScript>();
    if (n > 0) emptySpace = gridItems.back();
    AssignImagesToGrid(gridItems);
}

void GameScript::AssignImagesToGrid(const std::vector<engine::Object*>& gridItems) {
    const std::string picture = imagesToApply.Of(selectedLevel);
    if (picture.empty()) {
        engine::Log::Error("GameScript: level " + std::to_string(selectedLevel) + " has no picture (levels are 1 to " +
                           std::to_string(imagesToApply.celebImages.size()) + ")");
        return;
    }
    const auto pieces = engine::PicturePieces::Load(picture, gridSize, gridSize);
    // Piece k goes to child k, so the order of the template's children decides where the picture's
    // parts appear. The last child gets its piece too, which CheckForWin reveals to fill the gap.
    for (std::size_t k = 0; k < gridItems.size() && k < pieces.size(); ++k) {
        engine::Object* square = gridItems[k]->FindChild("Square");
        auto* sr = square ? square->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!sr) continue;
        sr->sprite = pieces[k].sprite;
        sr->region = pieces[k].region;
    }
}

void GameScript::Shuffle() {
    const int n = CellCount();
    // A complete picture stays complete: the play is over.
    if (isComplete || n < 3 || !emptySpace) return;
    // Mid-play: the last cell's tile goes to where the empty cell is, and the empty cell home.
    if (emptySpaceIndex != n - 1) SlideIntoEmpty(n - 1);
    // The rule shuffles the current board (never the solved one); the tiles make its exchanges.
    std::vector<int> numbers = CellNumbers();
    const auto random = [this](int lo, int hi) { return engine().RandomRange(lo, hi); };
    for (auto [i, a] : Tileshift::BoardShuffle::Shuffle(numbers, random)) {
        auto& ti = tiles[static_cast<std::size_t>(i)];
        auto& ta = tiles[static_cast<std::size_t>(a)];
        // Targets and slots are both swapped, so the tile now in slot i also has cell i as its
        // target. Swapping only one would make later slides send tiles to the wrong cells.
        if (ti && ta) std::swap(ti->targetPosition, ta->targetPosition);
        std::swap(ti, ta);
    }
}

// Moves the tile of the given cell into the gap without asking whether they are neighbours;
// TapTile checks that first, and Shuffle skips the check on purpose to bring the gap home. With
// the gap at 8 and cell 5 given, slot 8 takes the tile, slot 5 becomes null and emptySpaceIndex
// becomes 5.
void GameScript::SlideIntoEmpty(int cell) {
    auto& ts = tiles[static_cast<std::size_t>(cell)];
    if (ts) {
        // The empty cell jumps to the tile's cell; the tile glides to where the empty cell was.
        const engine::Vector3 e = emptySpace->position();
        // The gap takes the tile's target and not its current position, so a tile still gliding
        // cannot leave the gap between two cells.
        emptySpace->SetPosition(ts->targetPosition);
        ts->targetPosition = {e.x, e.y, 0};
    }
    // ts refers to the slot itself, so the tile must be copied to the old gap before that slot is
    // cleared.
    tiles[static_cast<std::size_t>(emptySpaceIndex)] = ts;
    ts = {};
    emptySpaceIndex = cell;
}

std::vector<int> GameScript::CellNumbers() const {
    std::vector<int> numbers;
    for (auto& t : tiles) numbers.push_back(t ? t->number : Tileshift::BoardShuffle::kEmpty);
    return numbers;
}

// Returns -1 for a null pointer too, since null slots are skipped.
int GameScript::FindIndexOfTile(const TileScript* ts) const {
    for (std::size_t k = 0; k < tiles.size(); ++k)
        if (tiles[k] && tiles[k].Get() == ts) return static_cast<int>(k);
    return -1;
}

void GameScript::OnUpdate() {
    auto* input = engine().Service<engine::InputSystem>();
    if (!input) return;
    if (input->pointer().WasPressedThisFrame()) HandleTap();
    if (input->IsBackPressedThisFrame()) GoToHomeScreen();
}

void GameScript::HandleTap() {
    // Once the picture is complete the board is only shown: a tap would repeat the end of play.
    if (isComplete || !_camera || !emptySpace) return;
    const engine::Vector2 p = engine().Service<engine::InputSystem>()->pointer().Position();
    engine::RaycastHit2D hit = engine::Physics2D::RaycastFromCamera(*_camera, {p.x, p.y, 0});
    if (hit) {
        engine::Object& hitObject = hit.collider->object();
        TapTile(hitObject.GetComponent<TileScript>(), hitObject.position());
        return;
    }
    Invoke(&GameScript::CheckForWin, 0.1);
}

// A null or unknown tile, or one that is not next to the gap, moves nothing, but the win check is
// still scheduled.
void GameScript::TapTile(TileScript* ts, engine::Vector3 at) {
    const engine::Vector3 e = emptySpace->position();
    const int k = ts ? FindIndexOfTile(ts) : -1;
    if (k >= 0 && Tileshift::TapRule::CanSlide(e.x, e.y, at.x, at.y, gridSize)) {
        SlideIntoEmpty(k);
        if (sound && !slidingAudio.empty()) sound->PlayOneShot(slidingAudio);
    }
    // Several checks can be pending after quick taps; once one finds the win, isComplete makes the
    // others return at once.
    Invoke(&GameScript::CheckForWin, 0.1);
}

bool GameScript::SlideTowards(int dx, int dy) {
    if (isComplete || !emptySpace) return false;
    const engine::Vector3 e = emptySpace->position();
    // The neighbour on the side the piece comes from: below the gap for up, left of it for right.
    for (auto& t : tiles) {
        if (!t) continue;
        // Uses where the tile is heading, so a quick second move works while the first is still
        // gliding.
        const engine::Vector3 h = t->targetPosition;
        if (!Tileshift::TapRule::CanSlide(e.x, e.y, h.x, h.y, gridSize)) continue;
        const float ox = h.x - e.x, oy = h.y - e.y;
        // For dx = 1 the tile must lie left of the gap: with an offset of (-2, 0), -2 * 1 is
        // negative and 0 is less than 1. The second half rejects offsets that lean to the other
        // axis. A non-zero dx wins over dy, and 0, 0 matches nothing.
        const bool fromSide = dx != 0 ? (ox * static_cast<float>(dx) < 0 && std::abs(oy) < std::abs(ox) / 2)
                                      : (oy * static_cast<float>(dy) < 0 && std::abs(ox) < std::abs(oy) / 2);
        if (!fromSide) continue;
        // TapTile changes the slots this loop walks over, so the method returns right after it.
        TapTile(t.Get(), h);
        return true;
    }
    return false;
}

// The gap has no tile to count, so a grid of 9 cells is complete with 8 tiles in place.
void GameScript::CheckForWin() {
    if (isComplete) return;
    int inPlace = 0;
    for (auto& t : tiles)
        if (t && t->inRightPlace) ++inPlace;
    if (inPlace != CellCount() - 1) return;
    // Set before EndGamePlay so that the end of play runs once, and taps, moves and shuffles stop
    // from here on.
    isComplete = true;
    if (emptySpace) {
        if (auto* own = emptySpace->GetComponent<engine::SpriteRenderer>()) own->SetEnabled(true);
        if (engine::Object* square = emptySpace->FindChild("Square")) square->SetActive(true);
    }
    EndGamePlay();
}

void GameScript::EndGamePlay() {
    if (rewardAd) rewardAd->ShowAd();
    // Finishing level 3 stores 1 under "level_4".
    Storage::SetInt(GameConstants::LevelKey(GameConstants::level_, selectedLevel + 1), 1);
    AnalyticsEvents::SendLevelFinishEvent(selectedLevel);
    if (stopwatch) stopwatch->StopTime();
    if (semiTransparentBg) semiTransparentBg->SetActive(false);
    const std::string bestKey = GameConstants::LevelKey(GameConstants::high_score, selectedLevel);
    const int best = GameConstants::StoredBest(selectedLevel);
    // 2 minutes and 5 seconds make 125, the same unit as the stored best.
    const int time = stopwatch ? stopwatch->minutes * 60 + stopwatch->seconds : 0;
    const std::string said = "Picture complete in " + GameConstants::GetTime(time) + ".";
    // A best of 0 means none, so the first finish counts as a record. With a best of 75, a time of
    // 75 keeps the old one and 74 replaces it.
    if (best != 0 && time >= best) {
        if (bestTimeUI) bestTimeUI->text = GameConstants::GetTime(best);
        engine::Announcer::Say(engine(), said + " The best time is " + GameConstants::GetTime(best) + ".");
    } else {
        Storage::SetInt(bestKey, time);
        if (bestTimeUI) bestTimeUI->text = GameConstants::GetTime(time);
        if (newHighScoreObj) newHighScoreObj->SetActive(true);
        engine::Announcer::Say(engine(), said + " A new best time!");
    }
    if (playerTimeUI) playerTimeUI->text = GameConstants::GetTime(time);
    // From level 12 on there is no next level to preview. The bound is fixed here and not taken
    // from the picture list, so the two must be kept in step.
    if (selectedLevel >= 12) {
        if (bottomPart) bottomPart->SetActive(false);
        if (newGameBtn) newGameBtn->SetActive(true);
    } else {
        if (nextLevelImage) nextLevelImage->sprite = imagesToApply.Of(selectedLevel + 1);
        if (nextLevelName) nextLevelName->text = GameConstants::GetCelebName(selectedLevel + 1);
    }
    if (sound && !completeAudio.empty()) sound->PlayOneShot(completeAudio);
    engine::AppSettings::Outcome(engine());
    // The delay leaves the finished picture on screen before ShowCongratsUI destroys the grid.
    Invoke(&GameScript::ShowCongratsUI, 1.0);
}

void GameScript::ShowCongratsUI() {
    if (grid) engine().Destroy(grid.Get());
    if (congratsUI) congratsUI->SetActive(true);
}

void GameScript::NextLevel() {
    // Stored before the reload, because OnStart reads the level to play from this key.
    Storage::SetInt(GameConstants::selected_level, selectedLevel + 1);
    engine().Reload();
}

void GameScript::GoToHomeScreen() { engine().LoadPrevious(); }
