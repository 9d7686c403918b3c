/*
 * Checks music ownership, one-shot clips and error reporting on two audio devices, one that
 * records what it is asked to play and one that plays through SDL. Both go through the same
 * ownership check, which expects a silent device at its start and leaves it silent. The SDL test
 * also covers requests made before the device is opened.
 */
#include <gtest/gtest.h>

#include "platform/audio/null_audio_device.h"
#include "platform/audio/sdl_audio_device.h"
#include "video_test_support.h"

using namespace engine;

namespace {

// The ownership rules every device keeps: the last source to start music owns it, and only the
// owner stops it.
void CheckMusicOwnership(AudioDevice& dev) {
    // Only the addresses matter: they tell the two music sources apart.
    int a = 0, b = 0;
    EXPECT_FALSE(dev.MusicPlaying());
    EXPECT_EQ(dev.CurrentMusic(), "");
    dev.PlayMusic(&a, "audio/music_loop.wav", true, 0.5f);
    EXPECT_TRUE(dev.MusicPlaying());
    EXPECT_EQ(dev.CurrentMusic(), "audio/music_loop.wav");
    dev.StopMusic(&b);  // not b's music
    EXPECT_TRUE(dev.MusicPlaying());
    // The clip is the one already playing, yet ownership still moves to b, so a's stop below has
    // no effect.
    dev.PlayMusic(&b, "audio/music_loop.wav", true, 0.5f);
    dev.StopMusic(&a);  // a lost it to b
    EXPECT_EQ(dev.CurrentMusic(), "audio/music_loop.wav");
    dev.StopMusic(&b);
    EXPECT_FALSE(dev.MusicPlaying());
    EXPECT_EQ(dev.CurrentMusic(), "");
}

TEST(AudioDeviceTest, NullDeviceRecordsWhatWasPlayed) {
    NullAudioDevice dev;
    CheckMusicOwnership(dev);
    int owner = 0;
    dev.PlayOnce("audio/coin.wav", 0.25f);
    dev.PlayOnce("audio/click.wav", 1);
    ASSERT_EQ(dev.Played().size(), 2u);
    EXPECT_EQ(dev.Played()[0].clip, "audio/coin.wav");
    EXPECT_FLOAT_EQ(dev.Played()[0].volume, 0.25f);
    dev.PlayMusic(&owner, "audio/gong.wav", false, 0.75f);
    EXPECT_EQ(dev.MusicOwner(), &owner);
    EXPECT_FALSE(dev.MusicLoops());
    EXPECT_FLOAT_EQ(dev.MusicVolume(), 0.75f);
}

TEST(AudioDeviceTest, SdlDevicePlaysShippedClipsAndReportsMissingOnesOnce) {
    videotest::StartSdl();
    Content::SetDirForTests(PUZZLES_SOURCE_CONTENT_DIR);
    auto dev = SdlAudioDevice::Create();
    // Before the device opens, the music asked for waits for it and clips are not heard.
    int owner = 0;
    dev->PlayOnce("audio/coin.wav", 1);
    EXPECT_EQ(dev->CachedClips(), 0u);
    dev->PlayMusic(&owner, "audio/music_loop.wav", true, 1);
    EXPECT_TRUE(dev->MusicPlaying());
    EXPECT_EQ(dev->CurrentMusic(), "audio/music_loop.wav");
    if (!dev->Start()) {
        EXPECT_FALSE(dev->MusicPlaying());
        GTEST_SKIP() << "no audio device here, not even SDL's silent one";
    }
    EXPECT_TRUE(dev->MusicPlaying());
    EXPECT_EQ(dev->CurrentMusic(), "audio/music_loop.wav");
    // The shared ownership check begins by expecting silence, so the waiting music has to be
    // stopped by its owner first.
    dev->StopMusic(&owner);
    EXPECT_FALSE(dev->MusicPlaying());
    auto* sdl = dev.get();
    CheckMusicOwnership(*sdl);
    sdl->PlayOnce("audio/coin.wav", 1);
    sdl->PlayOnce("audio/coin.wav", 0.5f);
    // Two plays at different volumes share one cached clip.
    EXPECT_EQ(sdl->CachedClips(), 1u);
    // An empty log here means that the errors counted below come from the missing files alone.
    EXPECT_TRUE(Log::Errors().empty());
    // Six requests for two missing files must leave two errors, one for each file.
    for (int i = 0; i < 3; ++i) {
        sdl->PlayOnce("audio/missing.wav", 1);
        sdl->PlayMusic(nullptr, "audio/missing_tune.wav", true, 1);
    }
    auto errors = Log::Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("content/audio/missing.wav"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("content/audio/missing_tune.wav"), std::string::npos) << errors[1];
    EXPECT_FALSE(sdl->MusicPlaying());
}

}  // namespace
