#pragma once
#include <string>

namespace engine {

// Brings SDL and its picture and font libraries up once per process and down at exit. Offscreen
// runs ask for no video device at all. Sound is the audio backend's own (SdlAudioOutput), opened
// late so that a window shows its first frame before anything waits for the sound device; it
// closes before Shutdown.
class SdlContext {
public:
    static bool Init(bool wantVideo, std::string& error);
    static void Shutdown();
};

}  // namespace engine
