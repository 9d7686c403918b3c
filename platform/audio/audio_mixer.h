#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The sums behind the sound output: up to 16 clips and one music track added together with their
// volumes into 32-bit sums, clamped, written as the output's 16-bit samples. Every sound reaches it
// already in the output's layout (interleaved, `channels` samples a frame, at the output's rate).
//
// It is not locked: the output calls Mix on the sound thread with SDL's device lock held, and every
// other call comes from the main thread inside that same lock (SdlAudioOutput::WithMixer), so no
// two calls ever overlap. A clip's samples and the music are borrowed: whoever owns them takes them
// out of the mixer (StopClips, SetMusic(nullptr)) before freeing them.
class AudioMixer {
public:
    static constexpr int kVoices = 16;
    // A volume of 1 in the steps the sums use.
    static constexpr int kFullVolume = 128;

    // A track read on the sound thread as it plays.
    class Music {
    public:
        virtual ~Music() = default;
        // Writes up to `frames` frames into `out`; fewer only at its end (a looping track never ends).
        virtual int Read(std::int16_t* out, int frames) = 0;
    };

    // For an output of `channels` channels, mixing `blockFrames` frames at a time.
    AudioMixer(int channels, int blockFrames);

    int channels() const { return channels_; }

    // Starts `clip` (whole frames) on a free voice; false when all 16 are busy and it is not heard.
    bool Play(const std::vector<std::int16_t>* clip, float volume);
    void StopClips();
    int PlayingClips() const;
    // The music to play from now on (null for none), and its volume.
    void SetMusic(Music* music, float volume);
    void SetMusicVolume(float volume);
    // The music playing: null when there is none or it came to its end.
    Music* music() const { return music_; }

    // Writes the next `frames` frames of the output into `out`.
    void Mix(std::int16_t* out, int frames);

private:
    struct Voice {
        const std::vector<std::int16_t>* clip = nullptr;
        std::size_t at = 0;  // the next sample
        int volume = 0;
    };
    void MixBlock(std::int16_t* out, int frames);

    int channels_;
    int blockFrames_;
    std::array<Voice, kVoices> voices_{};
    Music* music_ = nullptr;
    int musicVolume_ = 0;
    std::vector<std::int32_t> sums_;
    std::vector<std::int16_t> musicBlock_;
};

}  // namespace engine
