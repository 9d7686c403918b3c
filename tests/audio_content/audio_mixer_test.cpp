// The mixer's sums: sources added with their volumes, clamped once, voices freed at their clip's end,
// the music read through and dropped at its end.
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using engine::AudioMixer;
using Samples = std::vector<std::int16_t>;

Samples Mixed(AudioMixer& mixer, int frames) {
    Samples out(static_cast<std::size_t>(frames) * mixer.channels(), 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

// A track of the samples given (mono), then its end.
class Track : public AudioMixer::Music {
public:
    explicit Track(Samples samples) : samples_(std::move(samples)) {}
    int Read(std::int16_t* out, int frames) override {
        int n = 0;
        for (; n < frames && at_ < samples_.size(); ++n) out[n] = samples_[at_++];
        return n;
    }
    std::size_t at_ = 0;

private:
    Samples samples_;
};

TEST(AudioMixer, AddsTwoSourcesWithTheirVolumesAndClampsTheSum) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Samples a;
        float va;
        Samples b;
        float vb;
        Samples expected;
    };
    const Case cases[] = {
        {"full and a quarter", {1000, -1000, 400}, 1, {1000, 1000, -400}, 0.25f, {1250, -750, 300}},
        {"past the top and the bottom", {30000, -30000, 32767}, 1, {30000, -30000, 32767}, 0.5f, {32767, -32768, 32767}},
        {"a loud sum that cancels is not clipped on the way", {32767, -32768}, 1, {-32768, 32767}, 1, {-1, -1}},
        {"halves round toward zero", {3, -3}, 0.5f, {0, 0}, 1, {1, -1}},
        {"volumes past 1, below 0 and not a number", {100, 100}, 2, {100, 100}, -1, {100, 100}},
        {"a volume that is not a number is silence", {100, 100}, nan, {7, 7}, 1, {7, 7}},
        // The shorter clip ends; the frames after hold the other alone, then silence.
        {"clips of different lengths", {10, 20, 30, 40}, 1, {1}, 1, {11, 20, 30, 40, 0, 0}},
    };
    for (const Case& c : cases) {
        // Blocks of 2 frames: a clip crosses blocks within one call.
        AudioMixer mixer(1, 2);
        ASSERT_TRUE(mixer.Play(&c.a, c.va));
        ASSERT_TRUE(mixer.Play(&c.b, c.vb));
        EXPECT_EQ(Mixed(mixer, static_cast<int>(c.expected.size())), c.expected) << c.name;
    }
}

TEST(AudioMixer, SixteenVoicesAndAVoiceIsFreeAgainWhenItsClipEnds) {
    AudioMixer mixer(2, 1024);
    const Samples one = {1000, 2000, 3000, 4000};  // two stereo frames
    for (int i = 0; i < AudioMixer::kVoices; ++i) ASSERT_TRUE(mixer.Play(&one, 0.125f)) << i;
    EXPECT_FALSE(mixer.Play(&one, 1)) << "a 17th clip while all are busy";
    EXPECT_EQ(Mixed(mixer, 1), (Samples{2000, 4000}));  // 16 at an eighth: twice the clip
    EXPECT_EQ(mixer.PlayingClips(), 16);
    EXPECT_EQ(Mixed(mixer, 2), (Samples{6000, 8000, 0, 0}));
    EXPECT_EQ(mixer.PlayingClips(), 0);
    EXPECT_TRUE(mixer.Play(&one, 1));
    mixer.StopClips();
    EXPECT_EQ(Mixed(mixer, 1), (Samples{0, 0}));
}

TEST(AudioMixer, MusicIsAddedUntilItsEndAndThenDropped) {
    AudioMixer mixer(1, 4);
    Track music({100, 200, 300, 400, 500, 600});
    const Samples clip = {1, 1, 1, 1, 1, 1, 1, 1};
    mixer.SetMusic(&music, 1);
    ASSERT_TRUE(mixer.Play(&clip, 1));
    EXPECT_EQ(Mixed(mixer, 2), (Samples{101, 201}));
    mixer.SetMusicVolume(0.5f);
    EXPECT_EQ(Mixed(mixer, 6), (Samples{151, 201, 251, 301, 1, 1}));
    EXPECT_EQ(mixer.music(), nullptr) << "a track that ended is no longer playing";
    EXPECT_EQ(Mixed(mixer, 1), (Samples{0}));
    EXPECT_EQ(music.at_, 6u) << "it is not read after its end";
}

}  // namespace
