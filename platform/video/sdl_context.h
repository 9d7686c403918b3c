#pragma once
#include <string>

namespace engine {

// Brings SDL's subsystems up once per process and down at exit. Offscreen runs ask for no video
// device at all; sound is optional everywhere (no audio device: the game runs silent).
class SdlContext {
public:
    static bool Init(bool wantVideo, std::string& error, bool wantAudio = true);
    static bool audioAvailable();
    static void Shutdown();
};

}  // namespace engine
