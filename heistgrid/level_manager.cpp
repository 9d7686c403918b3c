/*
 * Builds the selected level from its line in the level file. ReadFile places the coin, the thief
 * and the cops in that order, then passes on the solution and the target. The thief goes in before
 * the cops because KeyboardPlay starts at index 0 of the character list and expects the thief
 * there. The first fatal fault ends the set-up, and what was placed before it stays on the board.
 */
#include "heistgrid/level_manager.h"

#include "heistgrid/character.h"
#include "heistgrid/game_manager.h"
#include "heistgrid/rules/level_reader.h"
#include "heistgrid/solution.h"
#include "heistgrid/tile_script.h"
#include "heistgrid/ui_manager.h"
#include "platform/core/content.h"
#include "platform/core/content_faults.h"
#include "platform/text/quoted_text.h"

namespace Heistgrid {
namespace {
// One general message for faults that stop the level; the details go in the other argument.
const char* const kUnplayable = "This level could not be loaded.";
}  // namespace

void LevelManager::OnStart() {
    if (GameManager::Instance()->HasLevel()) ReadFile(GameManager::Instance()->selectedLevel);
}

void LevelManager::Fault(const std::string& problem) const {
    engine::ContentFaults::ReportUnplayable("content/" + levelFile + ": " + problem, kUnplayable);
}

void LevelManager::ReadFile(int levelNo) {
    std::string error;
    auto text = engine::Content::ReadText(levelFile, error);
    if (!text) return engine::ContentFaults::ReportUnplayable(error, kUnplayable);
    // These views own nothing, so text must outlive them; the solution is copied into a string
    // before it is handed on.
    std::array<std::string_view, LevelReader::kFieldCount> fields;
    if (!LevelReader::ReadFields(*text, levelNo, fields, error)) return Fault(error);
    if (!PlaceObject(coinTemplate, fields[LevelReader::kCoin], levelNo, LevelReader::kCoin)) return;
    if (!PlaceObject(thiefTemplate, fields[LevelReader::kThief], levelNo, LevelReader::kThief)) return;
    if (!PlaceCop(fields[LevelReader::kCops], levelNo)) return;
    // A broken route leaves the level playable, only without its hint.
    if (!LevelReader::SolutionPoints(fields[LevelReader::kSolution]))
        engine::ContentFaults::Report("content/" + levelFile + ": level " + std::to_string(levelNo) + ": " +
                                      LevelReader::FieldName(LevelReader::kSolution) + ": " +
                                      engine::QuotedText::Of(fields[LevelReader::kSolution]) +
                                      " is not a route of two or more points of two digits");
    if (auto* gm = GameManager::Instance(); gm->solution) gm->solution->Init(std::string(fields[LevelReader::kSolution]));
    auto target = LevelReader::ReadTarget(fields[LevelReader::kTarget], levelNo, error);
    if (!target) return Fault(error);
    UIManager::Instance()->SetTargetStepsCount(*target);
}

bool LevelManager::PlaceCop(std::string_view field, int levelNo) {
    for (std::string_view piece : LevelReader::SplitCops(field))
        if (!PlaceObject(copTemplate, piece, levelNo, LevelReader::kCops)) return false;
    return true;
}

bool LevelManager::PlaceObject(const engine::Template& t, std::string_view location, int levelNo, int field) {
    // Two digits give row and column: "34" asks for the tile at row 3, column 4.
    auto pos = LevelReader::Location(location);
    // Both faults below use this text; substr(0, 2) also works on an empty location.
    const std::string where = "level " + std::to_string(levelNo) + ": " + LevelReader::FieldName(field) + ": location " +
                              engine::QuotedText::Of(location.substr(0, 2));
    if (!pos) {
        Fault(where + (location.size() < 2 ? " is too short" : " is not two digits"));
        return false;
    }
    auto* gm = GameManager::Instance();
    TileScript* tile = gm->GetTile((*pos)[0], (*pos)[1]);
    if (!tile) {
        Fault(where + " has no tile on the board");
        return false;
    }
    engine::Object* made = engine().Create(t, tile->object().position());
    // The template decides the case: an object with a Character occupies its tile and joins the
    // character list, while one without is taken as the coin and leaves the tile free.
    if (auto* character = made->GetComponent<Character>()) {
        character->SetCharacterPosition((*pos)[0], (*pos)[1]);
        tile->isSomeonePresent = true;
        gm->AddCharacter(character);
    } else {
        gm->coinTile = tile;
        gm->coin = made;
    }
    return true;
}

}  // namespace Heistgrid
