/*
 * Answers the menu's buttons by switching panels or opening a page, and reports each press as a
 * visited screen. The report goes out even when no application service is there to open the page.
 * OnCreate starts analytics ahead of the first press.
 */
#include "tileshift/main_menu.h"

#include "common/analytics_events.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/services/application.h"
#include "tileshift/game_constants.h"

namespace Tileshift {

void MainMenu::OnCreate() { InitializeAnalytics(); }

void MainMenu::InitializeAnalytics() { AnalyticsEvents::InitializeAnalytics(); }

void MainMenu::NewGame() {
    if (levelSelectionMenu) levelSelectionMenu->SetActive(true);
    // The menu hides itself here; the level panel's back key or back button shows it again.
    object().SetActive(false);
    AnalyticsEvents::SendVisitedScreenEvent("Level_Screen", "visited");
}

void MainMenu::MoreGames() {
    if (auto* app = engine().Service<engine::Application>()) app->OpenURL(GameConstants::moreGamesURL());
    AnalyticsEvents::SendVisitedScreenEvent("More_Games", "visited");
}

void MainMenu::RateUs() {
    if (auto* app = engine().Service<engine::Application>()) app->OpenURL(GameConstants::rateUsURL());
    AnalyticsEvents::SendVisitedScreenEvent("Rate_Us", "visited");
}

}  // namespace Tileshift
