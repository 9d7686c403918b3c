/*
 * Answers questions about a level from one fixed table. Grid choice runs in steps: GridIndex picks
 * the template, CellsPerRow turns that into a size, and SwapDistance takes the size, not the
 * index.
 */
#include "tileshift/rules/level_table.h"

#include <array>

namespace Tileshift {
namespace {
// A level's number is its place in the table plus one. Inserting an entry in the middle renumbers
// the later ones, while stored progress stays with the old numbers.
struct Entry {
    const char* key;
    const char* name;
};
// Alphabetical by display name; the keys name the files in content/tileshift/pictures/.
constexpr std::array<Entry, LevelTable::kLevels> kTable{{
    {"autumn_forest", "Autumn Forest"},
    {"city_at_night", "City At Night"},
    {"coral_reef", "Coral Reef"},
    {"desert_oasis", "Desert Oasis"},
    {"hot_air_balloon", "Hot Air Balloon"},
    {"lighthouse_at_dusk", "Lighthouse At Dusk"},
    {"mountain_lake", "Mountain Lake"},
    {"rocket_launch", "Rocket Launch"},
    {"snowy_village", "Snowy Village"},
    {"sunflower_field", "Sunflower Field"},
    {"tropical_island", "Tropical Island"},
    {"windmill_meadow", "Windmill Meadow"},
}};

// Guards the lookups at level - 1, which run from 0 to 11.
bool Known(int level) { return level >= 1 && level <= LevelTable::kLevels; }
}  // namespace

std::string LevelTable::ImageName(int level) { return Known(level) ? kTable[level - 1].key : ""; }

std::string LevelTable::DisplayName(int level) { return Known(level) ? kTable[level - 1].name : ""; }

int LevelTable::GridIndex(int level) { return level > kLastSmallLevel && level <= kLevels ? 1 : 0; }

int LevelTable::CellsPerRow(int gridIndex) { return gridIndex == 1 ? 4 : 3; }

float LevelTable::SwapDistance(int gridSize) {
    if (gridSize == 3) return 2.0f;
    if (gridSize == 4) return 1.5f;
    return -1.0f;
}

std::string LevelTable::PicturePath(int level) {
    // Checked here as well, because an empty key would still give "tileshift/pictures/.svg". Level
    // 3 gives "tileshift/pictures/coral_reef.svg".
    return Known(level) ? "tileshift/pictures/" + ImageName(level) + ".svg" : "";
}

}  // namespace Tileshift
