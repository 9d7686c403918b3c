/*
 * Holds a game's requests to the platform. Web addresses that pass the check are recorded and
 * given to the opener, if one is set; screenshot names queue up until the runner takes them, while
 * a second list keeps them.
 */
#include "platform/services/application.h"

#include <cctype>

#include "platform/core/log.h"

namespace engine {

bool Application::IsSafeUrl(const std::string& url) {
    // The prefix is 8 characters long, so a longer text is needed to name a host.
    if (url.rfind("https://", 0) != 0 || url.size() <= 8) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
    return true;
}

std::string Application::EncodeQueryValue(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep isalnum and the table index in range: a space, 0x20, becomes %20.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void Application::OpenURL(const std::string& url) {
    if (!IsSafeUrl(url)) {
        Log::Error("refused to open a web address that is not a plain https address");
        return;
    }
    opened_.push_back(url);
    if (opener_ && !opener_(url)) Log::Debug("no browser or store application took the link");
}

void Application::CaptureScreenshot(const std::string& fileName) {
    pendingCaptures_.push_back(fileName);
    allCaptures_.push_back(fileName);
}

std::vector<std::string> Application::TakePendingCaptures() {
    auto out = std::move(pendingCaptures_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    pendingCaptures_.clear();
    return out;
}

}  // namespace engine
