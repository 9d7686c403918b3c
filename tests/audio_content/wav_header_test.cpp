// What a sound's header must hold before the mixer is handed it.
#include "platform/audio/wav_header.h"

#include "audio_content/test_wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using engine::WavHeader;
namespace fs = std::filesystem;

using testwav::Wav;

// Runs a table of in-memory sounds through the header check and compares the sentence it returns,
// where an empty sentence means the sound is taken.
TEST(WavHeader, TheMixerIsHandedOnlyHeadersItCanTake) {
    struct Case {
        const char* name;
        std::string wav;
        const char* problem;  // how the problem starts; empty: taken
    };
    const std::string good = Wav({});
    std::string noData = good;
    // The chunk name is swapped for another of four letters, so every size and offset behind it
    // stays right and the missing chunk is the one fault.
    noData.replace(noData.find("data"), 4, "junk");
    std::string noFormat = good;
    noFormat.replace(noFormat.find("fmt "), 4, "junk");
    // Cases that change channels or bits set the frame size to match, for instance 9 channels of 2
    // bytes make 18, so that the problem named is the intended one and not the frame size.
    const Case cases[] = {
        {"stereo 16-bit PCM", good, ""},
        {"mono 8-bit", Wav({.channels = 1, .bits = 8, .frame = 1}), ""},
        {"floating point", Wav({.tag = 3, .bits = 32, .frame = 8}), ""},
        {"extensible PCM", Wav({.tag = 0xFFFE}), ""},
        {"0 channels", Wav({.channels = 0, .frame = 0}), "it has 0 channels; a sound has 1 to 8"},
        {"9 channels", Wav({.channels = 9, .frame = 18}), "it has 9 channels"},
        {"1 sample a second", Wav({.rate = 1}), "it plays 1 samples a second; a sound plays 8000 to 192000"},
        {"a rate past the bound", Wav({.rate = 4000000}), "it plays 4000000 samples a second"},
        {"12-bit samples", Wav({.bits = 12}), "its samples are 12 bits"},
        {"64-bit floating point", Wav({.tag = 3, .bits = 64, .frame = 16}), "its samples are 64 bits"},
        {"a frame of the wrong size", Wav({.frame = 3}), "its frames are 3 bytes, where 2 channels of 16 bits make 4"},
        {"compressed samples", Wav({.tag = 2}), "it holds samples of format 2"},
        {"an extensible header of another format", Wav({.tag = 0xFFFE, .subformat = 2}), "it holds samples of format 2"},
        {"data longer than the file", Wav({.declared = 100000}), "its data chunk says 100000 bytes, but the file holds 400 after it"},
        {"no samples", Wav({.samples = 0, .declared = 0}), "it holds no samples"},
        {"no data chunk", noData, "it has no data chunk"},
        {"no format chunk", noFormat, "its data comes before its format"},
        {"cut inside the format", good.substr(0, 30), "its format chunk is cut short"},
        {"not a WAV", "OggS" + good.substr(4), "it is not a WAV sound"},
        {"empty", "", "it is not a WAV sound"},
    };
    for (const Case& c : cases) {
        const std::string problem = WavHeader::Problem(c.wav);
        // An empty prefix would match any sentence, so accepted sounds are compared whole. For the
        // others rfind with position 0 tests the start alone, which lets a case leave out the rest
        // of a message.
        if (*c.problem == '\0') EXPECT_EQ(problem, "") << c.name;
        else EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.name << ": " << problem;
    }
}

TEST(WavHeader, EveryShippedSoundIsTaken) {
    int sounds = 0;
    // The iterator does not descend into subfolders, so only sounds lying directly in the audio
    // folder are checked.
    for (const auto& e : fs::directory_iterator(fs::path(PUZZLES_SOURCE_CONTENT_DIR) / "audio")) {
        if (e.path().extension() != ".wav") continue;
        // Binary mode keeps the bytes as stored; text mode would translate line ends on some
        // platforms.
        std::ifstream in(e.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(WavHeader::Problem(bytes), "") << e.path().filename();
        ++sounds;
    }
    // Without this floor the test would pass on a folder that holds no sounds at all.
    EXPECT_GE(sounds, 10);
}

}  // namespace
