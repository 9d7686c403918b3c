#pragma once

namespace engine {

// The process's one sound output: SDL's audio subsystem with the mixer open on it. It opens late,
// when the first sound device starts (after a window's first frame), and only once: a machine
// without a device is not asked again for every game. It closes before SDL itself shuts down.
class SdlAudioOutput {
public:
    // Opens the output once; false when there is none (the game runs silent).
    static bool Open();
    static bool IsOpen();
    // Closes the mixer and the audio subsystem; the next Open tries again.
    static void Close();
};

}  // namespace engine
