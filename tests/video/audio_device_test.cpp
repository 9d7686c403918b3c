/*
 * Checks sound playback from the file up to the device: WAV files written by the tests are opened,
 * converted to 16-bit samples at the output's rate, streamed as music and played through an SDL
 * device, while a recording device is held to the same music ownership rules. The content folder
 * and the error log are shared by the whole process, so tests that read files choose their folder
 * first. Tests that need a started SDL device skip themselves where none can be opened.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "audio_content/test_wav.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/sdl_music_stream.h"
#include "platform/audio/sdl_sound_converter.h"
#include "platform/audio/sound_file.h"
#include "video_test_support.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

using testwav::Wav;

// An empty content folder of this test's own, made the content.
fs::path FreshContent(const std::string& name) {
    auto dir = fs::path(PUZZLES_BINARY_DIR) / "audio_test_content" / name;
    // Files left by an earlier run go first, so a test sees only what it writes itself. Each test
    // needs a name of its own, or it would wipe another's folder.
    fs::remove_all(dir);
    fs::create_directories(dir / "audio");
    // The setting outlasts the test, so one that needs the shipped clips has to point the content
    // back at them.
    Content::SetDirForTests(dir);
    return dir;
}

// A failed open is recorded with its reason but does not end the test: null comes back, and a
// caller that reads from the file has to check for it first.
std::unique_ptr<SoundFile> Opened(const std::string& clip) {
    std::string problem;
    auto file = SoundFile::Open(clip, problem);
    EXPECT_TRUE(file) << clip << ": " << problem;
    return file;
}

// The ownership rules every device keeps: the last source to start music owns it, and only the
// owner stops it.
void CheckMusicOwnership(AudioDevice& dev) {
    // Only the addresses count, as two distinct owners; the values are never used. The device must
    // come in with no music playing and is left that way.
    int a = 0, b = 0;
    EXPECT_FALSE(dev.MusicPlaying());
    EXPECT_EQ(dev.CurrentMusic(), "");
    dev.PlayMusic(&a, "audio/music_loop.wav", true, 0.5f);
    EXPECT_TRUE(dev.MusicPlaying());
    EXPECT_EQ(dev.CurrentMusic(), "audio/music_loop.wav");
    dev.StopMusic(&b);  // not b's music
    EXPECT_TRUE(dev.MusicPlaying());
    // b takes over without a stop in between. The clip is the same, so its name cannot show the
    // change of owner; only a's stop having no effect, and b's working, does.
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
    // A failed start must also drop the music that was waiting, or the device would go on claiming
    // to play a tune nobody hears.
    if (!dev->Start()) {
        EXPECT_FALSE(dev->MusicPlaying());
        GTEST_SKIP() << "no audio device here, not even SDL's silent one";
    }
    EXPECT_TRUE(dev->MusicPlaying());
    EXPECT_EQ(dev->CurrentMusic(), "audio/music_loop.wav");
    dev->StopMusic(&owner);
    EXPECT_FALSE(dev->MusicPlaying());
    auto* sdl = dev.get();
    CheckMusicOwnership(*sdl);
    sdl->PlayOnce("audio/coin.wav", 1);
    sdl->PlayOnce("audio/coin.wav", 0.5f);
    // Two plays at different volumes share one entry: the cache goes by clip, not by play.
    EXPECT_EQ(sdl->CachedClips(), 1u);
    EXPECT_TRUE(Log::Errors().empty());
    // Six failing calls must leave two errors, one for each file. The sound is asked for first, so
    // its error is at index 0.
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

namespace {

// Any WAV the header check takes becomes 16-bit stereo at 44100 (the output's usual layout).
// The first converters after the start, made on several threads at once (a tune on the main thread
// while the sound thread starts), all come out: none finds the conversions not yet set up.
TEST(AudioDeviceTest, ConvertersMadeOnThreadsAtOnceRightAfterTheStartAllWork) {
    videotest::StartSdl();
    constexpr int kThreads = 8;
    // A starting gate: each thread adds itself and spins until all eight have arrived, so the
    // Create calls overlap as far as possible. Without it the first thread could finish its setup
    // before the last one exists.
    std::atomic<int> ready{0};
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed. The texts are read after the joins.
    std::vector<std::string> problems(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            WavHeader::Format from;
            // Even threads convert mono at 48000, odd ones stereo at 22050, so different
            // conversions are set up at the same time.
            from.channels = 1 + t % 2;
            from.rate = t % 2 ? 22050 : 48000;
            from.bits = 16;
            ready.fetch_add(1);
            while (ready.load() < kThreads) std::this_thread::yield();
            SdlSoundConverter::Create(from, 2, 44100, problems[t]);
        });
    for (auto& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(problems[t], "") << "thread " << t;
}

TEST(AudioDeviceTest, ClipsOfEveryFormatAreConvertedToTheOutputsSamples) {
    videotest::StartSdl();
    const fs::path dir = FreshContent("formats");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Point {
        // Index of a frame in the converted output, not in the source; after resampling the two
        // differ.
        std::size_t frame;
        int left, right;
    };
    struct Case {
        const char* name;
        int channels, rate, bits;
        bool floating;
        // Raw sample values as stored in the file, interleaved by channel: in stereo, {2000, 0, 0,
        // 3000} is two frames, the left one loud first and then the right.
        std::vector<double> samples;
        std::size_t frames;  // expected; resampled ones within 1%
        std::vector<Point> points;  // within 2 steps, resampled ones 1%
    };
    // A constant level stays the same when resampled, so it can be checked without knowing the
    // filter. The points checked lie far from both ends, where the filter would meet silence.
    std::vector<double> steady(1000, 8000), sixChannels;
    for (int f = 0; f < 4; ++f) {
        // Front left alone, then front right alone.
        for (int c = 0; c < 6; ++c) sixChannels.push_back(c == f % 2 ? 16000 : 0);
    }
    // Expected values are the source scaled to 16 bits. Unsigned 8-bit has its middle at 128, so
    // 255 gives (255 - 128) * 256 = 32512 and 0 gives -32768. In 24 bits 0x400000 is half of full
    // scale, so 16384. Floating 0.25 gives 8192, -1.5 is held at -32768, 1 at 32767, and a value
    // that is not a number becomes silence. 1000 frames at 48000 last as long as 918.75 at 44100,
    // hence 919.
    const Case cases[] = {
        {"16-bit mono", 1, 44100, 16, false, {1000, 0xFFFF /* -1 */, 0x8000 /* lowest */}, 3, {{0, 1000, 1000}, {1, -1, -1}, {2, -32768, -32768}}},
        {"8-bit, unsigned", 1, 44100, 8, false, {128, 255, 0, 192}, 4, {{0, 0, 0}, {1, 32512, 32512}, {2, -32768, -32768}, {3, 16384, 16384}}},
        {"24-bit", 1, 44100, 24, false, {0x400000, 0xC00000, 0x7FFFFF}, 3, {{0, 16384, 16384}, {1, -16384, -16384}, {2, 32767, 32767}}},
        {"32-bit", 2, 44100, 32, false, {0x40000000, 0xC0000000}, 1, {{0, 16384, -16384}}},
        {"floating point, out of range and not a number", 1, 44100, 32, true, {0.25, -1.5, nan, 1}, 4,
         {{0, 8192, 8192}, {1, -32768, -32768}, {2, 0, 0}, {3, 32767, 32767}}},
        {"16-bit stereo kept apart", 2, 44100, 16, false, {2000, 0, 0, 3000}, 2, {{0, 2000, 0}, {1, 0, 3000}}},
        {"22050 a second, doubled", 1, 22050, 16, false, steady, 2000, {{500, 8000, 8000}, {1500, 8000, 8000}}},
        {"48000 a second", 1, 48000, 16, false, steady, 919, {{400, 8000, 8000}}},
    };
    for (const Case& c : cases) {
        videotest::WriteFile(dir / "audio/c.wav", Wav(c.channels, c.rate, c.bits, c.floating, c.samples));
        auto file = Opened("audio/c.wav");
        ASSERT_TRUE(file) << c.name;
        std::string bytes(file->format().dataBytes, '\0');
        ASSERT_TRUE(file->Read(0, bytes.data(), bytes.size()));
        std::string problem;
        auto out = SdlSoundConverter::Convert(file->format(), bytes.data(), bytes.size(), 2, 44100, problem);
        ASSERT_TRUE(out) << c.name << ": " << problem;
        const bool resampled = c.rate != 44100;
        // The output is interleaved stereo, so two samples make a frame.
        const std::size_t frames = out->size() / 2;
        if (resampled) EXPECT_NEAR(static_cast<double>(frames), static_cast<double>(c.frames), c.frames / 100.0) << c.name;
        else EXPECT_EQ(frames, c.frames) << c.name;
        for (const Point& p : c.points) {
            // Stops the test before a short result is indexed past its end.
            ASSERT_LT(p.frame, frames) << c.name;
            const double slack = resampled ? 80 : 2;
            EXPECT_NEAR((*out)[p.frame * 2], p.left, slack) << c.name << ", frame " << p.frame << " left";
            EXPECT_NEAR((*out)[p.frame * 2 + 1], p.right, slack) << c.name << ", frame " << p.frame << " right";
        }
    }
    // Six channels: what is in front on one side stays on that side.
    videotest::WriteFile(dir / "audio/six.wav", Wav(6, 44100, 16, false, sixChannels));
    auto file = Opened("audio/six.wav");
    ASSERT_TRUE(file);
    std::string bytes(file->format().dataBytes, '\0');
    ASSERT_TRUE(file->Read(0, bytes.data(), bytes.size()));
    std::string problem;
    auto out = SdlSoundConverter::Convert(file->format(), bytes.data(), bytes.size(), 2, 44100, problem);
    ASSERT_TRUE(out) << problem;
    ASSERT_EQ(out->size(), 8u);
    for (std::size_t f = 0; f < 4; ++f) {
        const int side = static_cast<int>(f % 2), other = 1 - side;
        // Folding six channels into two may lower the level, so a quarter of the 16000 put in is
        // enough here; the other side must stay silent.
        EXPECT_GT((*out)[f * 2 + side], 4000) << "frame " << f;
        EXPECT_NEAR((*out)[f * 2 + other], 0, 2) << "frame " << f;
    }
}

// The buffer is filled with 12345 beforehand, so samples that Read leaves untouched show up as
// wrong instead of passing for silence. got counts frames, not samples, and the returned buffer
// keeps its full length even when fewer arrive.
std::vector<std::int16_t> ReadMusic(SdlMusicStream& music, int frames, int channels, int& got) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * channels, 12345);
    got = music.Read(out.data(), frames);
    return out;
}

TEST(AudioDeviceTest, MusicLoopsFromItsFirstSampleWithoutAGapAndEndsWhenItDoesNotLoop) {
    videotest::StartSdl();
    const fs::path dir = FreshContent("music");
    videotest::WriteFile(dir / "audio/five.wav", Wav(1, 44100, 16, false, {100, 200, 300, 400, 500}));
    std::string problem;
    // At the output's own rate the samples come through as they are: reads of any length go on
    // from the first sample after the last.
    for (int channels : {1, 2}) {
        auto music = SdlMusicStream::Create(Opened("audio/five.wav"), true, channels, 44100, problem);
        ASSERT_TRUE(music) << problem;
        std::vector<std::int16_t> heard;
        // 20 frames in all, four rounds of the five-frame tune. The read of 9 covers frames 3 to
        // 11 and so crosses the join twice within one call.
        for (int frames : {3, 9, 1, 7}) {
            int got = 0;
            auto part = ReadMusic(*music, frames, channels, got);
            ASSERT_EQ(got, frames);
            heard.insert(heard.end(), part.begin(), part.end());
        }
        // Frame 7 is the third of the second round: 7 % 5 + 1 = 3, so 300. With two channels the
        // mono sample has to appear on both sides.
        for (std::size_t f = 0; f < 20; ++f)
            for (int c = 0; c < channels; ++c)
                ASSERT_EQ(heard[f * channels + c], static_cast<int>(100 * (f % 5 + 1))) << channels << " channels, frame " << f;
    }
    // Not looping: the five frames, then its end.
    auto once = SdlMusicStream::Create(Opened("audio/five.wav"), false, 1, 44100, problem);
    ASSERT_TRUE(once) << problem;
    int got = 0;
    auto part = ReadMusic(*once, 12, 1, got);
    EXPECT_EQ(got, 5);
    EXPECT_EQ(std::vector<std::int16_t>(part.begin(), part.begin() + 5), (std::vector<std::int16_t>{100, 200, 300, 400, 500}));
    // Reading on after the end gives nothing and does not start the tune again.
    ReadMusic(*once, 12, 1, got);
    EXPECT_EQ(got, 0);
    // Resampled, a steady tone of 7 frames looped stays steady across its joins (a gap would dip).
    videotest::WriteFile(dir / "audio/steady.wav", Wav(1, 22050, 16, false, std::vector<double>(7, 6000)));
    auto looped = SdlMusicStream::Create(Opened("audio/steady.wav"), true, 2, 44100, problem);
    ASSERT_TRUE(looped) << problem;
    // 3000 output frames use about 1500 source frames, so the 7-frame tune is joined to itself
    // some 214 times.
    auto heard = ReadMusic(*looped, 3000, 2, got);
    ASSERT_EQ(got, 3000);
    // The first 64 frames are left out, as a resampler may need a few to rise from silence to the
    // tone; after them each sample has to be within 1% of 6000.
    for (std::size_t i = 2 * 64; i < heard.size(); ++i) ASSERT_NEAR(heard[i], 6000, 60) << "sample " << i;
    auto short22 = SdlMusicStream::Create(Opened("audio/steady.wav"), false, 2, 44100, problem);
    ASSERT_TRUE(short22) << problem;
    ReadMusic(*short22, 3000, 2, got);
    EXPECT_NEAR(got, 14, 2) << "7 frames at 22050 are 14 at 44100";
}

// Broken sounds are reported once each, naming the file and the problem, and are never played; a
// good one written beside them plays, and a tune that does not loop ends by itself.
TEST(AudioDeviceTest, SdlDeviceReportsABrokenSoundOnceAndATuneThatDoesNotLoopEnds) {
    videotest::StartSdl();
    const fs::path dir = FreshContent("device");
    std::string cut = Wav(1, 44100, 16, false, std::vector<double>(100, 1000));
    // 100 samples of two bytes are 200 bytes of data. The header still says 200, but only 150 are
    // left in the file.
    cut.resize(cut.size() - 50);
    std::string noChannels = Wav(1, 44100, 16, false, {1, 2});
    // Bytes 22 and 23 of a plain WAV header hold the channel count.
    noChannels[22] = noChannels[23] = '\0';
    videotest::WriteFile(dir / "audio/cut.wav", cut);
    videotest::WriteFile(dir / "audio/none.wav", noChannels);
    videotest::WriteFile(dir / "audio/tune.wav", Wav(1, 22050, 16, false, std::vector<double>(300, 1000)));
    auto dev = SdlAudioDevice::Create();
    if (!dev->Start()) GTEST_SKIP() << "no audio device here, not even SDL's silent one";
    int owner = 0;
    for (int i = 0; i < 3; ++i) {
        dev->PlayOnce("audio/cut.wav", 1);
        dev->PlayMusic(&owner, "audio/none.wav", true, 1);
        EXPECT_FALSE(dev->MusicPlaying());
    }
    const auto errors = Log::Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("content/audio/cut.wav: cannot be loaded as a sound: its data chunk says 200 bytes"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("content/audio/none.wav: cannot be loaded as music: it has 0 channels"), std::string::npos) << errors[1];
    dev->PlayOnce("audio/tune.wav", 1);
    // cut.wav and tune.wav: a clip that failed to load has an entry too, while none.wav, asked for
    // only as music, has none.
    EXPECT_EQ(dev->CachedClips(), 2u);
    // 300 frames at 22050 a second last about 14 milliseconds.
    dev->PlayMusic(&owner, "audio/tune.wav", false, 1);
    EXPECT_EQ(dev->CurrentMusic(), "audio/tune.wav");
    // The sound thread plays it out; waited for with a bound far past its few milliseconds.
    for (int i = 0; i < 1000 && dev->MusicPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Nobody called StopMusic: reaching the end has to clear both the playing state and the clip's
    // name.
    EXPECT_FALSE(dev->MusicPlaying());
    EXPECT_EQ(dev->CurrentMusic(), "");
    EXPECT_EQ(Log::Errors().size(), 2u);
}

}  // namespace
