#pragma once
#include <map>
#include <string>

// The games' analytics events. Every event but the start event is "Level_Analytics" with exactly
// one parameter; events sent before any start-up of the service are dropped, not queued.
class AnalyticsEvents {
public:
    static inline bool analyticsInitialized = false;
    static std::map<std::string, std::string>& parameters();

    static void SendAnalyticsEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters);
    static void SendLevelStartEvent(int levelNo);
    static void SendLevelFinishEvent(int levelNo);
    static void SendHintTakenEvent(int levelNo);
    static void SendVisitedScreenEvent(const std::string& screenName, const std::string& action);

    // The one start-up procedure that every start-up owner runs: builder options, then the start
    // with the application key (a setting of the build).
    static void InitializeAnalytics();
    // The application key in use (from the build's settings).
    static std::string analyticsKey();

private:
    static void SendOne(const std::string& key, const std::string& value);
};
