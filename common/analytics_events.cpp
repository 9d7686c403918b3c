/*
 * Sends game events to the analytics service, if the running engine has one. The level, hint and
 * screen calls go through SendOne, which packs a single pair, and then SendAnalyticsEvent, which
 * drops it until InitializeAnalytics has run.
 */
#include "common/analytics_events.h"

#include "platform/core/engine.h"
#include "platform/services/analytics_service.h"
#include "platform/services/settings.h"

namespace {
// Null when no engine is running or it has no such service; callers must check.
engine::AnalyticsService* Service() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->Service<engine::AnalyticsService>() : nullptr;
}
}  // namespace

std::map<std::string, std::string>& AnalyticsEvents::parameters() {
    static std::map<std::string, std::string> shared;
    return shared;
}

std::string AnalyticsEvents::analyticsKey() {
    engine::Engine* e = engine::Engine::Current();
    auto* settings = e ? e->Service<engine::Settings>() : nullptr;
    return settings ? settings->analyticsKey : std::string();
}

void AnalyticsEvents::SendAnalyticsEvent(const std::string& eventName, const std::map<std::string, std::string>& params) {
    if (!analyticsInitialized) return;
    if (auto* s = Service()) s->LogEvent(eventName, params);
}

// Reuses the shared map, so it is cleared first; without that, pairs from earlier events would be
// sent again.
void AnalyticsEvents::SendOne(const std::string& key, const std::string& value) {
    auto& p = parameters();
    p.clear();
    p[key] = value;
    SendAnalyticsEvent("Level_Analytics", p);
}

void AnalyticsEvents::SendLevelStartEvent(int levelNo) { SendOne("level_start", std::to_string(levelNo)); }
void AnalyticsEvents::SendLevelFinishEvent(int levelNo) { SendOne("level_finished", std::to_string(levelNo)); }
void AnalyticsEvents::SendHintTakenEvent(int levelNo) { SendOne("Hint_Taken", std::to_string(levelNo)); }
void AnalyticsEvents::SendVisitedScreenEvent(const std::string& screenName, const std::string& action) { SendOne(screenName, action); }

void AnalyticsEvents::InitializeAnalytics() {
    if (auto* s = Service()) {
        s->CreateBuilder()
            .WithCrashReporting(true)
            .WithLogging(true)
            .WithLogLevel(engine::AnalyticsService::LogLevel::Verbose)
            .WithMessaging(true)
            .Start(analyticsKey());
    }
    // Set even when no service was found; later events then pass this flag and stop at the null
    // check in SendAnalyticsEvent.
    analyticsInitialized = true;
}
