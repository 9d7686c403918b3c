/*
 * Forwards level, time and store page lookups to the level table, the time texts and the link
 * builder, and reads the stored best time itself.
 */
#include "tileshift/game_constants.h"

#include <algorithm>

#include "common/store_links.h"
#include "platform/store/storage.h"
#include "tileshift/rules/level_table.h"
#include "tileshift/rules/time_text.h"

namespace Tileshift {

std::string GameConstants::rateUsURL() { return StoreLinks::AppDetailsUrl(); }

std::string GameConstants::moreGamesURL() { return StoreLinks::DeveloperPageUrl(); }

std::string GameConstants::GetImageName(int level) { return LevelTable::ImageName(level); }

std::string GameConstants::GetCelebName(int level) { return LevelTable::DisplayName(level); }

std::string GameConstants::GetTime(int seconds) { return TimeText::Duration(seconds); }

float GameConstants::GetDistanceTileCanSwap(int gridSize) { return LevelTable::SwapDistance(gridSize); }

int GameConstants::GetGridToCreate(int level) { return LevelTable::GridIndex(level); }

// A stored -5 comes back as 0, which GameScript::EndGamePlay takes as no best time, so whatever
// time the player makes replaces it.
int GameConstants::StoredBest(int level) { return std::max(0, engine::Storage::GetInt(LevelKey(high_score, level), 0)); }

}  // namespace Tileshift
