/*
 * Flies the bee across the board's tiles, one box at a time, and takes flights back. A forward
 * flight asks the board which boxes it enters, runs one step routine per box and records the tiles
 * passed in totalPathCovered; a backward flight pops the last record and retraces it. The flight
 * and its step routine meet through stepCompleted, a single flag, so flights must not overlap.
 * isMoving is true while steps run and keeps OnUpdate from levelling the lean.
 */
#include "combtrail/bee.h"

#include <cmath>

#include "combtrail/demo_manager.h"
#include "combtrail/game_manager.h"
#include "combtrail/grid_manager.h"
#include "combtrail/rules/hex_grid.h"
#include "combtrail/tile_script.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/services/app_settings.h"
#include "platform/ui/sprite_renderer.h"

namespace Combtrail {

void Bee::SetBeeCurrentTile(int value) {
    beeCurrentTile = value;
    if (auto* gm = GameManager::Instance(); gm && gm->gridManager) gm->gridManager->ChangeTileImage(value, kVisited);
}

void Bee::OnUpdate() {
    hover_ += engine::Time::deltaTime();
    if (!body) return;
    // The hover's bob is decoration: with reduced motion the bee holds still between flights.
    const float bob = engine::AppSettings::ReducedMotion() ? 0 : 0.05f * std::sin(hover_ * 5.0f);
    body->SetLocalPosition({0, bob, 0});
    // Each update keeps 85% of the angle, so a lean of 10 goes to 8.5, then 7.2. In flight this
    // would fight the angle Lean sets.
    if (!isMoving) body->SetLocalRotation(body->localRotation() * 0.85f);  // settles upright while hovering
}

void Bee::Lean(float dx, float dy) {
    if (!body) return;
    auto* sr = body->GetComponent<engine::SpriteRenderer>();
    const bool left = dx < -1e-4f;
    // A nearly vertical flight leaves the flip as it was, so the bee keeps facing the way it last
    // flew.
    if (sr && std::abs(dx) > 1e-4f) sr->flipX = left;
    // Nose towards the way it flies, tipped forward a little more: a bee leaning into its flight.
    const float climb = std::atan2(dy, std::abs(dx)) * 57.2958f * 0.5f - 12.0f;
    // Up and right at 45 degrees gives 45 * 0.5 - 12 = 10.5; the mirrored sprite needs the
    // opposite sign, -10.5. Level flight gives -12, or 12 when flipped.
    body->SetLocalRotation(sr && sr->flipX ? -climb : climb);
}

// Arrival is tested before moving, so true comes on the call after the one that reaches the
// target.
bool Bee::FlyTowards(const engine::Vector3& target) {
    const engine::Vector3 p = object().position();
    if (p == target) return true;
    Lean(target.x - p.x, target.y - p.y);
    object().SetPosition(engine::Vector3::MoveTowards(p, target, MoveSpeed * engine::Time::deltaTime()));
    return false;
}

engine::Routine Bee::MoveBeeForward(engine::Ref<TileScript> targetTile) {
    while (targetTile && !FlyTowards(targetTile->object().position())) co_await engine::NextFrame{};
    if (!targetTile) co_return;
    if (auto* gm = GameManager::Instance(); gm && gm->gridManager) gm->gridManager->ChangeTileImage(targetTile->posInGrid, kVisited);
    stepCompleted = true;
}

// stepCount is how many tiles of the move are still to retrace after this one. At 0 this is the
// tile the move began on, which stays visited.
engine::Routine Bee::MoveBeeBackward(engine::Ref<TileScript> targetTile, int stepCount) {
    while (targetTile && !FlyTowards(targetTile->object().position())) co_await engine::NextFrame{};
    if (!targetTile) co_return;
    if (stepCount >= 1) {
        if (auto* gm = GameManager::Instance(); gm && gm->gridManager) gm->gridManager->ChangeTileImage(targetTile->posInGrid, kOpen);
    }
    stepCompleted = true;
}

engine::Routine Bee::CalculateBeeForwardPath(Directions direction) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->gridManager) co_return;
    engine::Ref<GridManager> grid = gm->gridManager;
    engine::Ref<TileScript> current = grid->Tile(beeCurrentTile);
    if (!current) co_return;
    // The rule names the boxes; the bee flies them one by one, marking each as it arrives.
    const std::vector<int> flight = grid->board.Flight(beeCurrentTile, direction);
    std::vector<engine::Ref<TileScript>> move{current};
    engine::Ref<TileScript> destination;
    isMoving = true;
    for (int box : flight) {
        // The grid is looked up again for each box because it may have gone while the routine was
        // suspended.
        engine::Ref<TileScript> next = grid ? grid->Tile(box) : engine::Ref<TileScript>();
        if (!next) break;
        move.push_back(next);
        // Cleared before the step starts: a step that finishes at once would otherwise have its
        // signal wiped, and the wait below would never end.
        stepCompleted = false;
        destination = next;
        StartRoutine(MoveBeeForward(next));
        co_await engine::Until{[this] { return stepCompleted; }};
    }
    isMoving = false;
    gm = GameManager::Instance();
    // The controller starts a move only towards an open neighbour; should one enter nothing, it is
    // no move and the arrows come back.
    if (!destination) {
        if (gm) gm->ShowDirectionalArrows(beeCurrentTile);
        co_return;
    }
    // The starting tile comes first: a flight from 5 over 8 to 11 is stored as 5, 8, 11.
    totalPathCovered.push_back(std::move(move));
    beeCurrentTile = destination->posInGrid;
    if (!gm) co_return;
    gm->ShowDirectionalArrows(beeCurrentTile);
    if (gm->demoManager) gm->demoManager->ShowDemo();
}

engine::Routine Bee::CalculateBeeBackwardPath() {
    if (totalPathCovered.empty()) co_return;
    std::vector<engine::Ref<TileScript>> move = std::move(totalPathCovered.back());
    totalPathCovered.pop_back();
    GameManager* gm = GameManager::Instance();
    if (move.empty() || !gm || !gm->gridManager) co_return;
    engine::Ref<TileScript> top = move.back();
    move.pop_back();
    // With 5, 8, 11 stored, 11 is opened here, 8 on arrival (stepCount 1), and 5 becomes the
    // current tile.
    if (top) gm->gridManager->ChangeTileImage(top->posInGrid, kOpen);
    isMoving = true;
    engine::Ref<TileScript> last = top;
    while (!move.empty()) {
        last = move.back();
        move.pop_back();
        stepCompleted = false;
        StartRoutine(MoveBeeBackward(last, static_cast<int>(move.size())));
        co_await engine::Until{[this] { return stepCompleted; }};
    }
    isMoving = false;
    if (!last) co_return;
    beeCurrentTile = last->posInGrid;
    if ((gm = GameManager::Instance())) gm->ShowDirectionalArrows(beeCurrentTile);
}

}  // namespace Combtrail
