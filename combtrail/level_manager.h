#pragma once
#include <string>
#include <vector>

#include "combtrail/rules/level_reader.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

class GridManager;

// Reads the selected level's line of the level text and applies it: tile statuses, the bee on its
// start box, the solution for the playback and the tutorial. A malformed line stops the set-up with
// one content fault naming the file, the level and the fault (the screen then tells the player the
// level cannot be played); what was read before it stays applied. A solution that does not win is a
// content fault too, and the level is then played without its hint.
class LevelManager : public engine::Component {
public:
    std::string levelFile = "combtrail/levels.txt";  // content path (or an absolute path)
    engine::Ref<GridManager> gridManager;

    // False when the level could not be read whole.
    bool ReadFile(int levelNo);
    // Gives each tile its token's status, in grid order.
    void SetRows(const std::vector<Combtrail::LevelReader::Token>& tokens);

private:
    // The level text as a fault names it.
    std::string FileName() const;
    void Fault(const std::string& problem) const;
};
