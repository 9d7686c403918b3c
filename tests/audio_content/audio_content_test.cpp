// The clips in content/audio are made by tools/sound_maker. These tests hold the shipped files
// to the code that makes them and to what the game's mixer and a phone speaker need: the right
// format, audible, no clipped peaks, no clicks at the edges, and a loop that joins cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/sound_maker/sound_bank.h"
#include "tools/sound_maker/wav_file.h"

namespace {

namespace fs = std::filesystem;

// Compares the shipped clips byte for byte with what the sound bank encodes now, then measures
// their samples. For the measurements, ReadBytes loads a file, Parse turns it into a Wav, and Peak
// and Rms express its samples as fractions of full scale. The kClips table supplies the allowed
// length and says whether a clip loops, which decides the limits applied to it. Parse reports
// trouble through a text field and not by throwing, so an empty problem is what marks a complete
// read.
const fs::path kAudioDir = fs::path(PUZZLES_SOURCE_CONTENT_DIR) / "audio";

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  // A file that cannot be opened yields an empty vector, which Parse then reports as having no
  // header.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Little(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // Works from the last byte down, so the first byte ends up lowest: 0x44 0xAC becomes 0xAC44,
  // which is 44100. Callers must make sure the bytes exist, as nothing is checked here.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// Read independently of the tool's writer, walking the chunks as any player would.
struct Wav {
  std::string problem;
  std::uint32_t format = 0, channels = 0, rate = 0, byte_rate = 0, block_align = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

Wav Parse(const std::vector<std::uint8_t>& b) {
  Wav wav;
  auto text = [&](std::size_t at) { return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4); };
  // The size test comes first so that text() never reads past the end of a short file.
  if (b.size() < 12 || text(0) != "RIFF" || text(8) != "WAVE") {
    wav.problem = "no RIFF/WAVE header";
    return wav;
  }
  // The stored size leaves out the tag and the size field itself, 8 bytes together: a 48-byte file
  // stores 40.
  if (Little(b, 4, 4) + 8 != b.size()) {
    wav.problem = "RIFF size does not match the file size";
    return wav;
  }
  bool have_fmt = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = text(at);
    const std::uint32_t size = Little(b, at + 4, 4);
    const std::size_t body = at + 8;
    // Checked before any field or sample is read, because the reads below rely on the whole chunk
    // being present.
    if (body + size > b.size()) {
      wav.problem = "chunk '" + id + "' runs past the end of the file";
      return wav;
    }
    // The six fields take 16 bytes. A longer chunk is accepted, and its extra bytes are skipped by
    // the step at the end of the loop.
    if (id == "fmt " && size >= 16) {
      wav.format = Little(b, body, 2);
      wav.channels = Little(b, body + 2, 2);
      wav.rate = Little(b, body + 4, 4);
      wav.byte_rate = Little(b, body + 8, 4);
      wav.block_align = Little(b, body + 12, 2);
      wav.bits = Little(b, body + 14, 2);
      have_fmt = true;
    } else if (id == "data") {
      if (!have_fmt) {
        wav.problem = "data before fmt";
        return wav;
      }
      // Stops before an unpaired last byte: a size of 5 gives two samples.
      for (std::size_t i = 0; i + 1 < size; i += 2) {
        wav.samples.push_back(static_cast<std::int16_t>(Little(b, body + i, 2)));
      }
      return wav;
    }
    // Chunks start on even offsets, so an odd size is followed by a pad byte: a 5-byte body at
    // offset 20 puts the next chunk at 26.
    at = body + size + (size & 1u);
  }
  wav.problem = "no data chunk";
  return wav;
}

struct Expected {
  std::string name;
  double min_seconds, max_seconds;
  bool loop;
};

// A clip that is not listed here is still compared byte for byte, but its length and loudness are
// not measured.
const std::vector<Expected> kClips = {
    {"coin.wav", 0.30, 0.40, false},      {"popup.wav", 0.20, 0.30, false}, {"thief_run.wav", 0.35, 0.45, false},
    {"cop_run.wav", 0.40, 0.50, false},   {"gong.wav", 1.30, 1.70, false},  {"click.wav", 0.04, 0.08, false},
    {"music_loop.wav", 20.0, 40.0, true},
    {"combtrail_win.wav", 0.90, 1.10, false}, {"combtrail_popup.wav", 0.18, 0.26, false}, {"combtrail_click.wav", 0.05, 0.09, false},
};

double Peak(const std::vector<std::int16_t>& s) {
  int peak = 0;
  // Widening to int first lets -32768 become 32768, which a 16-bit value cannot hold. An empty
  // clip gives a peak of 0.
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak / 32768.0;
}

double Rms(const std::vector<std::int16_t>& s) {
  double sum = 0.0;
  for (std::int16_t v : s) sum += static_cast<double>(v) * v;
  // Needs at least one sample, or this divides zero by zero; the caller asserts that first.
  return std::sqrt(sum / static_cast<double>(s.size())) / 32768.0;
}

TEST(AudioContent, ShippedFilesAreExactlyWhatTheToolMakes) {
  std::set<std::string> made;
  for (const sound::Clip& clip : sound::SoundBank::All()) {
    made.insert(clip.name);
    const fs::path path = kAudioDir / clip.name;
    ASSERT_TRUE(fs::exists(path)) << path << " is missing; build the `sounds` target";
    const std::vector<std::uint8_t> expected = sound::WavFile::Encode(clip.samples, clip.sample_rate);
    // Not EXPECT_EQ on the vectors: a failure would print a megabyte of bytes.
    EXPECT_TRUE(ReadBytes(path) == expected) << clip.name << " differs from the code; build the `sounds` target";
  }
  std::set<std::string> shipped;
  for (const auto& entry : fs::directory_iterator(kAudioDir)) shipped.insert(entry.path().filename().string());
  // Comparing whole sets catches a stray file as well as a missing one, in whatever order the
  // directory is listed.
  EXPECT_EQ(shipped, made) << "content/audio holds files the tool does not make (or lacks some)";
}

TEST(AudioContent, EveryClipIsAudibleMonoPcmOfTheRightLength) {
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    const std::vector<std::uint8_t> bytes = ReadBytes(kAudioDir / e.name);
    const Wav wav = Parse(bytes);
    ASSERT_EQ(wav.problem, "");
    EXPECT_EQ(wav.format, 1u);
    EXPECT_EQ(wav.channels, 1u);
    EXPECT_EQ(wav.bits, 16u);
    EXPECT_EQ(wav.block_align, 2u);
    EXPECT_EQ(wav.byte_rate, wav.rate * 2);
    if (e.loop) {
      EXPECT_TRUE(wav.rate == 44100u || wav.rate == 22050u) << wav.rate;
      // At two bytes a sample the limit allows about 23.7 seconds at 44100 Hz, while at 22050 Hz
      // even the full 40 seconds fits, at about 1.76 million bytes.
      EXPECT_LT(bytes.size(), 2u * 1024 * 1024);
    } else {
      EXPECT_EQ(wav.rate, 44100u);
    }
    ASSERT_GT(wav.rate, 0u);
    ASSERT_FALSE(wav.samples.empty());
    const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
    EXPECT_GE(seconds, e.min_seconds);
    EXPECT_LE(seconds, e.max_seconds);

    // Audible, but with headroom: peaks between -12 and -0.5 dBFS.
    EXPECT_GT(Peak(wav.samples), 0.25);
    EXPECT_LT(Peak(wav.samples), 0.95);
    // The peak alone would pass a near-silent clip with one spike in it; the average level does
    // not.
    EXPECT_GT(Rms(wav.samples), 0.02);

    // A clipped peak shows as consecutive samples stuck at the rail.
    int run = 0, longest = 0;
    for (std::int16_t v : wav.samples) {
      run = (v >= 32767 || v <= -32767) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    EXPECT_LT(longest, 2);

    double sum = 0.0;
    for (std::int16_t v : wav.samples) sum += v;
    // The limit of 0.005 is a mean of about 164 sample steps away from zero.
    EXPECT_LT(std::fabs(sum / static_cast<double>(wav.samples.size())) / 32768.0, 0.005) << "DC offset";

    // The loop is left out because what matters there is how its end meets its start, which the
    // next test measures.
    if (!e.loop) {
      // A one-shot that starts or stops away from zero clicks.
      EXPECT_LE(std::abs(wav.samples.front()), 16);
      EXPECT_LE(std::abs(wav.samples.back()), 16);
    }
  }
}

TEST(AudioContent, MusicLoopJoinsWithoutAClickAndSitsUnderTheEffects) {
  const Wav music = Parse(ReadBytes(kAudioDir / "music_loop.wav"));
  ASSERT_EQ(music.problem, "");
  ASSERT_GT(music.samples.size(), 1000u);

  std::vector<int> jumps;
  for (std::size_t i = 1; i < music.samples.size(); ++i) {
    jumps.push_back(std::abs(music.samples[i] - music.samples[i - 1]));
  }
  std::sort(jumps.begin(), jumps.end());
  // With 1000 sorted jumps this picks index 990, so a few sharp attacks in the tune do not set the
  // limit.
  const int typical = jumps[jumps.size() * 99 / 100];
  // When the clip repeats, the last sample is followed directly by the first, so this is the step
  // heard at the join.
  const int seam = std::abs(music.samples.front() - music.samples.back());
  // The seam must look like any other step in the tune, and small in absolute terms.
  EXPECT_LE(seam, typical) << "seam jump " << seam << ", 99th percentile of steps " << typical;
  // About 655 sample steps. It still holds the seam down if the tune itself is full of large
  // jumps.
  EXPECT_LT(seam, 0.02 * 32768);


  for (const Expected& e : kClips) {
    if (e.loop) continue;
    SCOPED_TRACE(e.name);
    // An effect that fails to parse has no samples and so a peak of 0, which makes this check fail
    // too.
    EXPECT_LT(Peak(music.samples), Peak(Parse(ReadBytes(kAudioDir / e.name)).samples));
  }
}

}  // namespace
