#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Application-level platform services: the package identifier, quitting, opening a web address
// and capturing the screen. The runtime plugs in the real openers; tests read what was asked.
class Application {
public:
    std::string packageIdentifier;

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Asks the runner to end this game and start the named one in the same window (the game picker
    // does this). The runner decides what a later Quit of that game does: back to the picker.
    void StartGame(const std::string& name) { requestedGame_ = name; }
    const std::string& requestedGame() const { return requestedGame_; }

    // Opens a secure web address in the browser or store application. Only well-formed https
    // addresses are handed on (never through a shell); anything else is refused with an error line.
    void OpenURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }
    void SetUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }

    // Captures the screen into a PNG file (a relative name goes into the data directory) after the
    // current frame is drawn. Nothing waits for it.
    void CaptureScreenshot(const std::string& fileName);
    std::vector<std::string> TakePendingCaptures();
    const std::vector<std::string>& captures() const { return allCaptures_; }

    static bool IsSafeUrl(const std::string& url);
    // Percent-encoding of a query value (RFC 3986 unreserved characters stay as they are).
    static std::string EncodeQueryValue(const std::string& value);

private:
    bool quitRequested_ = false;
    std::string requestedGame_;
    std::vector<std::string> opened_;
    std::vector<std::string> pendingCaptures_;
    std::vector<std::string> allCaptures_;
    std::function<bool(const std::string&)> opener_;
};

}  // namespace engine
