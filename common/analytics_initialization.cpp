/*
 * Keeps its object across screen loads and starts analytics before logging the start event, which
 * bypasses SendAnalyticsEvent and carries no parameters.
 */
#include "common/analytics_initialization.h"

#include "common/analytics_events.h"
#include "platform/core/engine.h"
#include "platform/services/analytics_service.h"

void AnalyticsInitialization::OnCreate() {
    object().KeepAcrossLoads();
    AnalyticsEvents::InitializeAnalytics();
    if (auto* s = engine().Service<engine::AnalyticsService>()) s->LogEvent("a_Game Start");
}
