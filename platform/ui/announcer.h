#pragma once
#include <string>
#include <vector>

namespace engine {

class Engine;

// What the screen says to a player who cannot see it: the screen's name (the web page gives it to
// the canvas, "Heistgrid, level 3, 2 steps of 5") and the changes a sighted player would notice (a
// level won with its stars, a loss, a popup and its buttons, a new best time, the focused button),
// which the web page reads out politely. A platform without a screen reader lets them go.
class Announcer {
public:
    explicit Announcer(Engine& engine) : engine_(engine) {}

    // Found on the running engine; nothing is said where there is none (a test's bare engine).
    static void Say(const Engine& engine, const std::string& text);
    void Say(const std::string& text);
    // What was said since the last call, oldest first.
    std::vector<std::string> Take();
    // The name of the screen as shown now: the first shown ScreenName's, else the game's title.
    std::string ScreenName() const;
    void SetTitle(std::string title) { title_ = std::move(title); }

private:
    Engine& engine_;
    std::string title_;
    std::vector<std::string> said_;
};

}  // namespace engine
