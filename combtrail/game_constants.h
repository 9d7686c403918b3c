#pragma once
#include <string>

namespace Combtrail {

// The names of Combtrail's stored keys. The key texts are a stored format: progress written by one
// build must be read by the next.
class GameConstants {
public:
    static inline const std::string selectedLevel = "selected_level";
    static inline const std::string honeyCount = "honey_count";
    static inline const std::string levelStatus = "level_status";  // followed by the level number
    static inline const std::string takenHint = "taken_hint";
};

}  // namespace Combtrail
