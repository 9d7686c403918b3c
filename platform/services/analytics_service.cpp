#include "platform/services/analytics_service.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace engine {

void AnalyticsService::Start(const Options& options, const std::string& applicationKey) {
    options_ = options;
    ++startCount_;
    started_ = !applicationKey.empty();
    if (!started_) Log::Error("analytics: started without an application key; events are dropped");
}

void AnalyticsService::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsService::LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    if (!started_) return;
    // The parameters are copied before returning: the caller reuses and refills the same map.
    records_.push_back({name, parameters});
    if (file_.empty()) return;
    nlohmann::json j;
    j["name"] = name;
    j["parameters"] = parameters;
    j["time"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::ofstream out(file_, std::ios::app);
    if (!out) {
        Log::Error("analytics: " + file_.string() + " cannot be written");
        return;
    }
    out << j.dump() << '\n';
}

}  // namespace engine
