#include "app/game_catalog.h"

#include <cstdio>
#include <stdexcept>

#include "common/analytics_initialization.h"
#include "common/screenshot.h"
#include "heistgrid/heistgrid_screens.h"
#include "heistgrid/input_master.h"
#include "tileshift/tileshift_screens.h"

std::optional<engine::GameHost::Config> GameCatalog::ConfigFor(const std::string& game, std::string& error) {
    engine::GameHost::Config config;
    if (game == "heistgrid") {
        config.screens = Heistgrid::HeistgridScreens::List();
        config.boot = [](engine::Engine& e) {
            e.CreateObject("AnalyticsInitialization")->AddComponent<AnalyticsInitialization>();
            e.CreateObject("Screenshot")->AddComponent<Screenshot>();
        };
        return config;
    }
    if (game == "tileshift") {
        // The main menu starts the analytics service itself, each time the menu screen is made.
        config.screens = Tileshift::TileshiftScreens::List();
        config.boot = [](engine::Engine& e) { e.CreateObject("Screenshot")->AddComponent<Screenshot>(); };
        return config;
    }
    if (game == "combtrail") {
        std::printf("%s is not built yet: its screen list is empty. Try --game heistgrid.\n", game.c_str());
        return std::nullopt;
    }
    error = "unknown game \"" + game + "\" (heistgrid, combtrail or tileshift)";
    return std::nullopt;
}

bool GameCatalog::CheckContent(std::string& error) {
    try {
        InputMaster probe;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}
