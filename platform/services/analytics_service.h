#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The analytics service. This build keeps events locally: each event is one JSON object per line
// ({"name", "parameters", "time"}) appended to analytics.jsonl in the data directory. The
// application key only starts the service; it is never written anywhere.
class AnalyticsService {
public:
    enum class LogLevel { Error, Warning, Info, Verbose };
    struct Options {
        bool crashReporting = false;
        bool logging = false;
        LogLevel logLevel = LogLevel::Error;
        bool messaging = false;
    };
    // The start-up builder: options are switched on step by step, then the service is started.
    class Builder {
    public:
        explicit Builder(AnalyticsService& service) : service_(service) {}
        Builder& WithCrashReporting(bool on) { options_.crashReporting = on; return *this; }
        Builder& WithLogging(bool on) { options_.logging = on; return *this; }
        Builder& WithLogLevel(LogLevel level) { options_.logLevel = level; return *this; }
        Builder& WithMessaging(bool on) { options_.messaging = on; return *this; }
        void Start(const std::string& applicationKey) { service_.Start(options_, applicationKey); }
    private:
        AnalyticsService& service_;
        Options options_;
    };

    explicit AnalyticsService(std::filesystem::path logFile) : file_(std::move(logFile)) {}
    Builder CreateBuilder() { return Builder(*this); }
    void Start(const Options& options, const std::string& applicationKey);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters);

    bool started() const { return started_; }
    int startCount() const { return startCount_; }
    const Options& options() const { return options_; }
    const std::filesystem::path& file() const { return file_; }
    // The events written by this process, in order (what tests read).
    struct Record {
        std::string name;
        std::map<std::string, std::string> parameters;
    };
    const std::vector<Record>& records() const { return records_; }

private:
    // Appends one whole line, or nothing: a write that stops part-way is undone.
    bool AppendLine(const std::string& line, std::string& problem);

    std::filesystem::path file_;
    Options options_;
    bool started_ = false;
    int startCount_ = 0;
    std::vector<Record> records_;
};

}  // namespace engine
