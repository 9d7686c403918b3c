/*
 * Keeps the fixed table of games and turns a game's name into what the host needs to start it: a
 * screen list and a boot function. The empty name gives the picker instead, with one card per
 * table row and a progress line read from that game's own store. Name lookup, the names in the
 * error text and the picker cards all come from the one table, so a new row reaches all of them.
 * Expected failures come back as nullopt or false with `error` filled in.
 */
#include "app/game_catalog.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "app/picker/picker_screen.h"
#include "combtrail/combtrail_screens.h"
#include "combtrail/game_constants.h"
#include "combtrail/rules/level_verifier.h"
#include "common/analytics_initialization.h"
#include "common/screenshot.h"
#include "heistgrid/game_constants.h"
#include "heistgrid/heistgrid_screens.h"
#include "heistgrid/input_master.h"
#include "platform/store/data_dir.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "tileshift/game_constants.h"
#include "tileshift/rules/level_table.h"
#include "tileshift/tileshift_screens.h"

namespace {

void StandardBoot(engine::Engine& e) {
    e.CreateObject("AnalyticsInitialization")->AddComponent<AnalyticsInitialization>();
    e.CreateObject("Screenshot")->AddComponent<Screenshot>();
}

// Combtrail's and Tileshift's menu screens start the analytics service themselves, each time one is
// made, and send no start event.
void ScreenshotBoot(engine::Engine& e) { e.CreateObject("Screenshot")->AddComponent<Screenshot>(); }

// Levels are numbered straight through the three groups, from 1 to their sum. A level without a
// stored value counts 0, and the clamp keeps a stray value from pushing the total past three per
// level: a stored 5 adds 3 and a stored -1 adds 0.
std::string HeistgridProgress(const engine::Store& store) {
    using Heistgrid::GameConstants;
    const int levels = GameConstants::GetNumberOfLevels(1) + GameConstants::GetNumberOfLevels(2) + GameConstants::GetNumberOfLevels(3);
    int stars = 0;
    for (int n = 1; n <= levels; ++n) stars += std::clamp(store.GetInt(GameConstants::LevelKey(GameConstants::starsGot, n), 0), 0, 3);
    return "Stars earned: " + std::to_string(stars) + " of " + std::to_string(levels * 3);
}

std::string CombtrailProgress(const engine::Store& store) {
    using Combtrail::GameConstants;
    // Level 1 is always open; each win stores the unlock of the next level.
    const int levels = Combtrail::LevelVerifier::kLevels;
    // Starts at 1 for the first level, whose key is not read, so an empty store shows 1 level and
    // not 0.
    int open = 1;
    for (int n = 2; n <= levels; ++n) open += store.GetInt(GameConstants::levelStatus + std::to_string(n), 0) == 1 ? 1 : 0;
    return "Levels: " + std::to_string(open) + " of " + std::to_string(levels) + " \u00b7 Honey: " +
           std::to_string(store.GetInt(GameConstants::honeyCount, 0));
}

std::string TileshiftProgress(const engine::Store& store) {
    using Tileshift::GameConstants;
    // A finished picture has a best time.
    const int levels = Tileshift::LevelTable::kLevels;
    int done = 0;
    for (int n = 1; n <= levels; ++n) done += store.GetInt(GameConstants::LevelKey(GameConstants::high_score, n), 0) > 0 ? 1 : 0;
    return "Pictures done: " + std::to_string(done) + " of " + std::to_string(levels);
}

}  // namespace

const std::vector<GameCatalog::Game>& GameCatalog::Games() {
    // Built on the first call and kept until the program ends, so the pointers that Find returns
    // into it stay valid.
    static const std::vector<Game> games = {
        {"heistgrid", "Heistgrid", "sprites/heistgrid/emblem.svg", [] { return Heistgrid::HeistgridScreens::List(); }, StandardBoot,
         HeistgridProgress},
        {"combtrail", "Combtrail", "sprites/combtrail/icon.svg", [] { return Combtrail::CombtrailScreens::List(); }, ScreenshotBoot,
         CombtrailProgress},
        {"tileshift", "Tileshift", "sprites/tileshift/icon.svg", [] { return Tileshift::TileshiftScreens::List(); }, ScreenshotBoot,
         TileshiftProgress},
    };
    return games;
}

const GameCatalog::Game* GameCatalog::Find(const std::string& name) {
    for (const Game& g : Games())
        if (g.name == name) return &g;
    return nullptr;
}

std::string GameCatalog::PickerLine(const Game& game, const std::filesystem::path& dataDir) {
    if (!game.built()) return "Coming soon";
    const std::filesystem::path file = engine::DataDir::ForGame(dataDir, game.name) / engine::DataDir::kStoreFileName;
    std::error_code ec;
    // This form of exists reports trouble through `ec` and returns false instead of throwing. An
    // empty store then lets the game word its own line for a new player, for example no stars for
    // Heistgrid but one open level for Combtrail.
    if (dataDir.empty() || !std::filesystem::exists(file, ec)) return game.progress(engine::MemoryStore());
    // The picker only reads; the store is closed again before any game opens it.
    std::string error;
    auto store = engine::SqliteStore::Open(file, error);
    if (!store) return "Progress cannot be read";
    return game.progress(*store);
}

std::optional<engine::GameHost::Config> GameCatalog::ConfigFor(const std::string& game, const std::filesystem::path& dataDir,
                                                                 std::string& error) {
    engine::GameHost::Config config;
    if (game.empty()) {
        std::vector<PickerScreen::Entry> entries;
        // The values follow the field order of PickerScreen::Entry. A game that is not built still
        // gets a card, marked unavailable by the last value.
        for (const Game& g : Games()) entries.push_back({g.name, g.title, g.icon, PickerLine(g, dataDir), g.built()});
        config.screens = {PickerScreen::Def(std::move(entries))};
        return config;
    }
    const Game* g = Find(game);
    if (!g) {
        std::string names;
        // The separator goes in front of every name but the first, giving "heistgrid, combtrail,
        // tileshift".
        for (const Game& each : Games()) names += (names.empty() ? "" : ", ") + each.name;
        error = "unknown game \"" + game + "\" (" + names + ")";
        return std::nullopt;
    }
    if (!g->built()) {
        error = g->title + " is not built yet. Try --game heistgrid, or start without --game to pick a game.";
        return std::nullopt;
    }
    config.screens = g->screens();
    config.boot = g->boot;
    return config;
}

bool GameCatalog::CheckContent(std::string& error) {
    try {
        // Constructing the object is the whole check: an exception derived from std::exception
        // becomes the error text, and the object itself is thrown away.
        InputMaster probe;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}
