#pragma once
#include <string>

namespace Tileshift {

// Tileshift's stored keys, level table, time texts, grid choices and store links.
class GameConstants {
public:
    static inline const std::string high_score = "high_score";
    static inline const std::string selected_level = "selected_level";
    static inline const std::string level_ = "level_";

    // The store's app-details page of this application (for rating) and the maker's developer
    // page, built from the build's settings each time they are asked for.
    static std::string rateUsURL();
    static std::string moreGamesURL();

    static std::string GetImageName(int level);
    static std::string GetCelebName(int level);
    static std::string GetTime(int seconds);
    static float GetDistanceTileCanSwap(int gridSize);
    static int GetGridToCreate(int level);

    // The stored best time of a level in seconds; 0 when there is none. A negative value (a damaged
    // store or another tool's) counts as none, so it can be shown and beaten like a missing one.
    static int StoredBest(int level);

    // A key of one level: the key text followed by the level number ("high_score5", "level_5").
    static std::string LevelKey(const std::string& key, int level) { return key + std::to_string(level); }
};

}  // namespace Tileshift
