#pragma once
#include <string>

#include "platform/automation/script.h"
#include "platform/automation/script_host.h"

namespace engine {

// Plays a checked script against the running application, frame by frame. Tick() is called once a
// frame before that frame's input is delivered and the engine steps; it runs commands until one has
// to wait for game time (or the next frame) to pass. A failed expectation or an object that cannot be
// found ends the run with exit status 1 and logs "FILE:LINE: ..." once.
class ScriptPlayer {
public:
    ScriptPlayer(Script script, ScriptHost& host);

    void Tick();

    bool finished() const { return finished_; }
    int exitStatus() const { return exitStatus_; }
    const std::string& failure() const { return failure_; }
    // "FILE:LINE" of the command under way (or of the end, once all ran).
    std::string Where() const;
    // The script ran `quit`: the application should end now with exitStatus().
    bool quitRequested() const { return quitRequested_; }

private:
    // Runs the command at pc_; true when it is done and the next one may run in this frame.
    bool Step(const Script::Command& c);
    bool RunSwipe();
    void Touch(BackendEvent::Type type, double x, double y, double stamp);
    void Key(BackendEvent::Type type, const std::string& name);
    void Fail(const Script::Command& c, const std::string& problem);
    std::filesystem::path InDataDir(const std::string& file);
    // Why a screenshot or dump may not go to `target` (it is one of the game's data files); empty when it may.
    std::string Refusal(const std::filesystem::path& target);

    Script script_;
    ScriptHost& host_;
    std::size_t pc_ = 0;
    // State of the command at pc_ while it spans frames.
    int phase_ = 0;
    double startTime_ = 0;   // game time when it began
    double startStamp_ = 0;  // input clock when it began
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0, seconds_ = 0;

    bool finished_ = false;
    bool quitRequested_ = false;
    int exitStatus_ = 0;
    std::string failure_;
};

}  // namespace engine
