#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/video/backend_event.h"

namespace engine {

class Engine;

// What a script player needs from the application's frame loop.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // The running engine, as last stepped.
    virtual Engine& engine() = 0;
    // Queues an event as if a backend had sent it; it is delivered with this frame's input.
    virtual void Inject(const BackendEvent& event) = 0;
    // The game time that waits and swipes are measured on, in seconds. It keeps rising when the
    // application switches from one game's engine to another's.
    virtual double ScriptTime();
    // The time stamp a backend would put on an event sent now, in seconds.
    virtual double InputClock() = 0;
    // Saves the screen as last drawn to `file` (PNG); false with `error` set when it cannot.
    virtual bool Screenshot(const std::filesystem::path& file, std::string& error) = 0;
    // Where relative screenshot and dump file names go.
    virtual std::filesystem::path DataDir() = 0;
    // Files a script must never write over (the progress store, the analytics log), as the game opened them.
    virtual std::vector<std::filesystem::path> DataFiles() { return {}; }
    // Folders a script must never write a file in place of (each game's folder in the data directory).
    virtual std::vector<std::filesystem::path> DataFolders() { return {}; }
};

}  // namespace engine
