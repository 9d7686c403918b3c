#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace Heistgrid {
class TileScript;
}

// The level's solution path, decoded at set-up into the tiles it passes, and lit tile by tile as a hint.
class Solution : public engine::Component {
public:
    std::vector<engine::Ref<Heistgrid::TileScript>> solutionTiles;

    void Init(const std::string& str);
    engine::Routine InplementSolution();

    void GetSolution(const std::string& str);
    void FindSolution(std::vector<std::vector<int>> points);
    // Returns false when the two points share neither a row nor a column (the path is broken there).
    bool GetAllTilesBetweenCoordinates(std::vector<int>& a, const std::vector<int>& b);
    bool CompareCoordinatesAndGetTiles(std::vector<int>& a, const std::vector<int>& b, bool& gotAllTiles);
};
