/*
 * Queues messages until Take hands them over, and works out the screen's name afresh at each call.
 */
#include "platform/ui/announcer.h"

#include "platform/core/engine.h"
#include "platform/ui/screen_name.h"

namespace engine {

void Announcer::Say(const Engine& engine, const std::string& text) {
    if (auto* a = engine.Service<Announcer>()) a->Say(text);
}

void Announcer::Say(const std::string& text) {
    if (!text.empty()) said_.push_back(text);
}

std::vector<std::string> Announcer::Take() { return std::exchange(said_, {}); }

std::string Announcer::ScreenName() const {
    for (const engine::ScreenName* n : engine_.FindAll<engine::ScreenName>()) {
        // An empty description does not end the search either; the next enabled ScreenName is
        // asked.
        if (!n->enabled() || !n->describe) continue;
        std::string s = n->describe();
        if (!s.empty()) return s;
    }
    return title_;
}

}  // namespace engine
