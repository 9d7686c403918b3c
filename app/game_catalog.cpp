/*
 * Holds the table of game modules and answers from it which games exist, which can start and what
 * the host needs to run them. ConfigFor is the way in by name: the empty name gives the picker's
 * screen, with one entry per module, and another name passes through Startable, CheckContent and
 * ConfigOf, stopping at the first that fails with its message in `error`. Lookups hand out
 * pointers into the table.
 */
#include "app/game_catalog.h"

#include <system_error>

#include "app/picker/picker_screen.h"
#include "combtrail/combtrail_game.h"
#include "heistgrid/heistgrid_game.h"
#include "platform/store/data_dir.h"
#include "platform/store/game_lock.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "tileshift/tileshift_game.h"

namespace {
constexpr const char* kOpenElsewhere = "Open in another window";
}  // namespace

// The table is built on the first call and never changes afterwards, so pointers from Find and
// Startable stay valid while the program runs.
const std::vector<GameModule>& GameCatalog::Games() {
    // In the picker's order. A new game is its folder (the build finds it), its include above and its entry here.
    static const std::vector<GameModule> games = {
        Heistgrid::HeistgridGame::Module(),
        Combtrail::CombtrailGame::Module(),
        Tileshift::TileshiftGame::Module(),
    };
    return games;
}

const GameModule* GameCatalog::Find(const std::string& name) {
    for (const GameModule& g : Games())
        if (g.name == name) return &g;
    return nullptr;
}

const GameModule* GameCatalog::Startable(const std::string& name, std::string& error) {
    const GameModule* g = Find(name);
    if (!g) {
        std::string names;
        // The separator goes in front of each name but the first: games a and b give "a, b".
        for (const GameModule& each : Games()) names += (names.empty() ? "" : ", ") + each.name;
        error = "unknown game \"" + name + "\" (" + names + ")";
        return nullptr;
    }
    if (!g->built()) {
        error = g->title + " is not built yet.";
        // Suggests the first built game in picker order; with none built, the message ends after
        // its first sentence.
        for (const GameModule& each : Games())
            if (each.built()) {
                error += " Try --game " + each.name + ", or start without --game to pick a game.";
                break;
            }
        return nullptr;
    }
    return g;
}

bool GameCatalog::CheckContent(const GameModule& game, std::string& error) {
    // A module without a check of its own passes, and `error` stays untouched.
    return !game.checkContent || game.checkContent(error);
}

std::string GameCatalog::PickerLine(const GameModule& game, const std::filesystem::path& dataDir) {
    if (!game.built()) return "Coming soon";
    if (!game.progress) return "";
    const std::filesystem::path file = engine::DataDir::ForGame(dataDir, game.name) / engine::DataDir::kStoreFileName;
    std::error_code ec;
    // With no data directory or no store file, the line comes from a fresh memory store, so Open
    // is reached only for a file that exists. The error_code overload makes a failed lookup count
    // as a missing file instead of throwing.
    if (dataDir.empty() || !std::filesystem::exists(file, ec)) return game.progress(engine::MemoryStore());
    // The picker only reads; the store is closed again before any game opens it.
    std::string error;
    auto store = engine::SqliteStore::Open(file, error);
    if (!store) return "Progress cannot be read";
    return game.progress(*store);
}

std::optional<engine::GameHost::Config> GameCatalog::ConfigFor(const std::string& game, const std::filesystem::path& dataDir,
                                                                 std::string& error) {
    if (game.empty()) {
        std::vector<PickerScreen::Entry> entries;
        for (const GameModule& g : Games()) {
            // A game open in another window on this data directory is not started a second time.
            const bool elsewhere = g.built() && !dataDir.empty() && engine::GameLock::HeldElsewhere(engine::DataDir::ForGame(dataDir, g.name));
            // For a game open elsewhere PickerLine is not called, so its store is not opened while
            // the other window has it.
            entries.push_back({g.name, g.title, g.icon, elsewhere ? std::string(kOpenElsewhere) : PickerLine(g, dataDir), g.built() && !elsewhere});
        }
        engine::GameHost::Config config;
        config.screens = {PickerScreen::Def(std::move(entries))};
        config.title = "Puzzles";
        return config;
    }
    const GameModule* g = Startable(game, error);
    // The order matters: CheckContent needs the module that Startable found. A game chosen in the
    // picker passes through here too.
    if (!g || !CheckContent(*g, error)) return std::nullopt;
    return ConfigOf(*g);
}

engine::GameHost::Config GameCatalog::ConfigOf(const GameModule& game) {
    engine::GameHost::Config config;
    config.screens = game.screens;
    config.firstScreen = game.firstScreen;
    config.boot = game.boot;
    config.title = game.title;
    return config;
}
