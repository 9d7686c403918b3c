#pragma once
#include <string>

namespace engine {

// Brings SDL's subsystems up once per process and down at exit. Offscreen runs ask for no video
// device at all; sound is optional everywhere (no audio device: the game runs silent). The sound
// device is opened on its own, late: a window shows its first frame before it waits for the device.
class SdlContext {
public:
    // `wantAudio` opens the sound device right away too.
    static bool Init(bool wantVideo, std::string& error, bool wantAudio = false);
    // Opens the sound device once (after Init); false when there is none. Tried only once.
    static bool OpenAudio();
    static bool audioAvailable();
    static void Shutdown();
};

}  // namespace engine
