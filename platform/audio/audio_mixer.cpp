/*
 * Mixes clips and music in blocks: each source is scaled by an integer volume and added to sums_,
 * and only the finished sum is scaled back and clamped to 16 bits. Play fills a voice whose clip
 * is null, and MixBlock empties it again once its last sample is used.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Turns a volume into whole steps from 0 to 128: 0.5 gives 64, and anything above 1 counts as 1.
int Steps(float volume) {
    if (!(volume > 0)) return 0;  // NaN too
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * AudioMixer::kFullVolume));
}

void Add(std::int32_t* sums, const std::int16_t* samples, std::size_t count, int volume) {
    for (std::size_t i = 0; i < count; ++i) sums[i] += samples[i] * volume;
}
}  // namespace

AudioMixer::AudioMixer(int channels, int blockFrames)
    : channels_(std::max(channels, 1)),
      blockFrames_(std::max(blockFrames, 1)),
      sums_(static_cast<std::size_t>(channels_) * blockFrames_),
      musicBlock_(sums_.size()) {}

bool AudioMixer::Play(const std::vector<std::int16_t>* clip, float volume) {
    if (!clip || clip->empty()) return false;
    for (Voice& v : voices_)
        if (!v.clip) {
            v = {clip, 0, Steps(volume)};
            return true;
        }
    return false;
}

void AudioMixer::StopClips() { voices_.fill({}); }

int AudioMixer::PlayingClips() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip != nullptr; }));
}

void AudioMixer::SetMusic(Music* music, float volume) {
    music_ = music;
    musicVolume_ = Steps(volume);
}

void AudioMixer::SetMusicVolume(float volume) { musicVolume_ = Steps(volume); }

// Splits a request into pieces that fit sums_ and musicBlock_: with blocks of 1024 frames, 2500
// frames become 1024, 1024 and 452.
void AudioMixer::Mix(std::int16_t* out, int frames) {
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, blockFrames_);
        MixBlock(out + static_cast<std::size_t>(done) * channels_, n);
        done += n;
    }
}

void AudioMixer::MixBlock(std::int16_t* out, int frames) {
    const std::size_t count = static_cast<std::size_t>(frames) * channels_;
    std::fill_n(sums_.begin(), count, 0);
    for (Voice& v : voices_) {
        if (!v.clip) continue;
        // A clip ending inside the block adds only what is left; the rest of its share stays
        // silent.
        const std::size_t n = std::min(count, v.clip->size() - v.at);
        Add(sums_.data(), v.clip->data() + v.at, n, v.volume);
        v.at += n;
        if (v.at >= v.clip->size()) v = {};
    }
    if (music_) {
        // Clamped so that a wrong count from Read cannot carry Add past the block.
        const int got = std::clamp(music_->Read(musicBlock_.data(), frames), 0, frames);
        Add(sums_.data(), musicBlock_.data(), static_cast<std::size_t>(got) * channels_, musicVolume_);
        if (got < frames) music_ = nullptr;  // it ended
    }
    // 17 sources at full volume stay far inside 32 bits; the sum is clamped once, after all are in.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(sums_[i] / kFullVolume, -32768, 32767));
}

}  // namespace engine
