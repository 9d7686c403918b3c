#include "platform/services/analytics_service.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/regular_file.h"

namespace engine {

void AnalyticsService::Start(const Options& options, const std::string& applicationKey) {
    options_ = options;
    ++startCount_;
    // The latest call decides, so starting again with an empty key turns recording off.
    started_ = !applicationKey.empty();
    if (!started_) Log::Error("analytics: started without an application key; events are dropped");
}

void AnalyticsService::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsService::LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    if (!started_) return;
    // The parameters are copied before returning: the caller reuses and refills the same map.
    records_.push_back({name, parameters});
    // With an empty path, events stay in memory.
    if (file_.empty()) return;
    nlohmann::json j;
    j["name"] = name;
    j["parameters"] = parameters;
    j["time"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string problem;
    if (!AppendLine(j.dump() + '\n', problem)) Log::Error("analytics: " + file_.string() + ": the event \"" + name + "\" is lost: " + problem);
}

bool AnalyticsService::AppendLine(const std::string& line, std::string& problem) {
    const int fd = RegularFile::OpenForAppending(file_, problem);
    if (fd < 0) return false;
    struct stat before{};
    const bool sized = ::fstat(fd, &before) == 0;
    // A last line that another program left without its end would run into this event: end it first,
    // in the same write, so the two are never apart.
    std::string bytes;
    char last = '\n';
    if (sized && before.st_size > 0 && ::pread(fd, &last, 1, before.st_size - 1) == 1 && last != '\n') bytes = "\n";
    bytes += line;
    std::string_view rest = bytes;
    int reason = 0;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reason = n == 0 ? ENOSPC : errno;
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    // A line cut short (a full disk) would run into the next event: take it back out.
    if (reason != 0 && sized && rest.size() < bytes.size()) {
        if (::ftruncate(fd, before.st_size) != 0) reason = errno;
    }
    if (::close(fd) != 0 && reason == 0) reason = errno;
    if (reason == 0) return true;
    problem = std::strerror(reason);
    return false;
}

}  // namespace engine
