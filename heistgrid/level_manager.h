#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace Heistgrid {

// Builds the selected level on the board before the first frame: places the coin, the thief and
// the cops from the level's line and hands on its solution and target step count.
class LevelManager : public engine::Component {
public:
    std::string levelFile = "heistgrid/levels.txt";  // content path of the level text
    engine::Template coinTemplate;
    engine::Template thiefTemplate;
    engine::Template copTemplate;

    void OnStart() override;
    // Builds level `levelNo`; a fault in the level data stops the set-up there with one error line.
    void ReadFile(int levelNo);

private:
    bool PlaceObject(const engine::Template& t, std::string_view location, int levelNo, int field);
    bool PlaceCop(std::string_view field, int levelNo);
    void Fault(const std::string& problem) const;
};

}  // namespace Heistgrid
