/*
 * Builds both links from the running engine's settings, looked up again on each call; with no
 * engine or no settings the result is an empty string.
 */
#include "common/store_links.h"

#include "platform/core/engine.h"
#include "platform/services/application.h"
#include "platform/services/settings.h"

namespace {
const engine::Settings* Current() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->Service<engine::Settings>() : nullptr;
}
}  // namespace

std::string StoreLinks::AppDetailsUrl() {
    const engine::Settings* s = Current();
    if (!s) return {};
    engine::Engine* e = engine::Engine::Current();
    auto* app = e->Service<engine::Application>();
    // The application's own identifier comes first; the one in the settings is used when there is
    // no application service.
    std::string package = app ? app->packageIdentifier : s->packageIdentifier;
    return s->storeHost + "/store/apps/details?id=" + package;
}

std::string StoreLinks::DeveloperPageUrl() {
    const engine::Settings* s = Current();
    if (!s) return {};
    return s->storeHost + "/store/apps/developer?id=" + engine::Application::EncodeQueryValue(s->developerId);
}
