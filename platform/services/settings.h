#pragma once
#include <optional>
#include <string>

namespace engine {

// Settings of the build, read from content/config/settings.json: the analytics application key,
// the app store's web host, the maker's developer identifier in the store and the application's
// package identifier. They are configuration, not literals in the game code.
struct Settings {
    std::string analyticsKey;
    std::string storeHost;        // "https://..." without a trailing slash
    std::string developerId;
    std::string packageIdentifier;

    // Parses the settings text; errors name the file, the line and the problem.
    static std::optional<Settings> Parse(const std::string& text, const std::string& fileName, std::string& error);
    // Reads content/config/settings.json.
    static std::optional<Settings> Load(std::string& error);
};

}  // namespace engine
