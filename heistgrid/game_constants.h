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

    // Global level numbers: easy 1 to 30, medium 31 to 60, hard 61 to 92.
    static constexpr int firstLevel = 1;
    static constexpr int lastLevel = 92;
    static bool IsLevel(int levelNo) { return levelNo >= firstLevel && levelNo <= lastLevel; }
    // The difficulty (1 easy, 2 medium, 3 hard) and the number within it of a global level number.
    static int DifficultyOf(int levelNo) { return levelNo > 60 ? 3 : levelNo > 30 ? 2 : 1; }
    static int NumberInDifficulty(int levelNo) { return levelNo - (DifficultyOf(levelNo) - 1) * 30; }

    static int GetNumberOfLevels(int difficulty);
    static int GetLevelsCleared();
    static void SetLevelsCleared(int value);
    // A key of one level: the key text followed directly by the number in decimal.
    static std::string LevelKey(const std::string& key, int levelNo) { return key + std::to_string(levelNo); }
};

}  // namespace Heistgrid
