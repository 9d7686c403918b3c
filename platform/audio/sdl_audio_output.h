#pragma once
#include <functional>

namespace engine {

class AudioMixer;

// The process's one sound output: SDL's audio device with our mixer feeding it. It opens late,
// when the first sound device starts (after a window's first frame), and only once: a machine
// without a device is not asked again for every game. It closes before SDL itself shuts down.
//
// The device plays 16-bit samples; it is asked for stereo at 44100 frames a second and takes the
// channels and rate SDL gives instead (every sound is converted to them). The mixer runs on SDL's
// sound thread inside SDL's device lock; the main thread reaches it only through WithMixer, inside
// the same lock, so the two never touch it at once.
class SdlAudioOutput {
public:
    // Opens the output once; false when there is none (the game runs silent).
    static bool Open();
    static bool IsOpen();
    // Closes the device and the audio subsystem; the next Open tries again.
    static void Close();

    // The open output's channels and frames a second.
    static int Channels();
    static int Rate();
    // Runs `change` on the mixer with the sound thread held off (keep it short: the sound waits);
    // false, without running it, when the output is not open.
    static bool WithMixer(const std::function<void(AudioMixer&)>& change);
};

}  // namespace engine
