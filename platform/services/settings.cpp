/*
 * Turns JSON configuration text into a checked Settings value, or into one error line that names
 * the file and line. Load reads the text and hands it to Parse, which checks the limits, the
 * syntax, the presence of the four texts and then their form. Parse stops at the first problem, so
 * a caller gets either a complete value or nullopt with a single error.
 */
#include "platform/services/settings.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/core/content.h"
#include "platform/core/json_line_index.h"

namespace engine {

std::optional<Settings> Settings::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    // The assignment also clears whatever the caller's string held, so error is empty when Parse
    // succeeds.
    if (error = JsonLineIndex::CheckLimits(text, fileName); !error.empty()) return std::nullopt;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = fileName + ":" + std::to_string(JsonLineIndex::LineAtOffset(text, e.byte)) + ": not valid JSON";
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for the parser: not a parse error, but no more a setting.
        error = fileName + ":" + std::to_string(JsonLineIndex::LineOfOverflow(text, e.what())) + ": not valid JSON: a number out of range";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = fileName + ":1: the settings must be a JSON object";
        return std::nullopt;
    }
    Settings s;
    const JsonLineIndex lines(text);
    auto at = [&](const char* key) { return fileName + ":" + std::to_string(lines.LineOf(JsonLineIndex::Child("", key))) + ": "; };
    auto read = [&](const char* key, std::string& out) {
        // The contains test must come first: on this non-const object, j[key] would insert a
        // missing key as null.
        if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) {
            error = at(key) + "the setting \"" + key + "\" is missing or not a text";
            return false;
        }
        out = j[key].get<std::string>();
        return true;
    };
    // The chain stops at the first failure, so a later setting cannot overwrite its error.
    if (!read("analyticsKey", s.analyticsKey) || !read("storeHost", s.storeHost) || !read("developerId", s.developerId) ||
        !read("packageIdentifier", s.packageIdentifier))
        return std::nullopt;
    bool keyOk = s.analyticsKey.size() == 20;
    for (char c : s.analyticsKey) keyOk = keyOk && (std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)));
    if (!keyOk) {
        error = at("analyticsKey") + "\"analyticsKey\" must be 20 upper-case letters and digits";
        return std::nullopt;
    }
    if (s.storeHost.rfind("https://", 0) != 0 || s.storeHost.find_first_of("/?#", 8) != std::string::npos) {
        error = at("storeHost") + "\"storeHost\" must be a secure web host such as https://apps.example.com";
        return std::nullopt;
    }
    for (char c : s.packageIdentifier)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') {
            error = at("packageIdentifier") + "\"packageIdentifier\" may hold only letters, digits, '.' and '_'";
            return std::nullopt;
        }
    return s;
}

std::optional<Settings> Settings::Load(std::string& error) {
    auto text = Content::ReadText("config/settings.json", error);
    if (!text) return std::nullopt;
    // The name given here serves only for messages; the text is already read.
    return Parse(*text, "content/config/settings.json", error);
}

}  // namespace engine
