#pragma once
#include <string>

namespace Heistgrid {

// The stored keys of Heistgrid and the level counts. The key texts and encodings are a stored
// format: progress written by one build must be read by the next.
class GameConstants {
public:
    static inline const std::string selectedLevel = "selected_level";
    static inline const std::string highScore = "high_score";          // + global level number
    static inline const std::string starsGot = "stars_got";            // + global level number
    static inline const std::string difficultyLevel = "difficulty_level";
    static inline const std::string levelStatus = "level_status";      // + global level number
    static inline const std::string levelsCleared = "levels_cleared";
    static inline const std::string rateus = "rate_us";
    static inline const std::string lastHintTaken = "last_hint_taken";

    static int GetNumberOfLevels(int difficulty);
    static int GetLevelsCleared();
    static void SetLevelsCleared(int value);
    // A key of one level: the key text followed directly by the number in decimal.
    static std::string LevelKey(const std::string& key, int levelNo) { return key + std::to_string(levelNo); }
};

}  // namespace Heistgrid
