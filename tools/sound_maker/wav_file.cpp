/*
 * Builds a whole WAV file in memory: a 44-byte header, then the samples as 16-bit values. The
 * helpers only append, so the order of the calls in Encode is the layout of the file.
 */
#include "tools/sound_maker/wav_file.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace sound {
namespace {

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
  for (char c : text) out.push_back(static_cast<std::uint8_t>(c));
}

// Lowest byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

std::int16_t WavFile::ToPcm(double sample) {
  // Scaling by 32767 keeps both ends symmetric, so -32768 is never produced.
  const double scaled = std::clamp(sample, -1.0, 1.0) * 32767.0;
  return static_cast<std::int16_t>(std::lround(scaled));
}

std::vector<std::uint8_t> WavFile::Encode(const std::vector<double>& samples, int sample_rate) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBits = 16;
  const auto rate = static_cast<std::uint32_t>(sample_rate);
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + data_bytes);
  PutText(out, "RIFF");
  // The RIFF size leaves out the first eight bytes, hence 36 rather than 44.
  PutLittle(out, 36 + data_bytes, 4);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  PutLittle(out, 16, 4);
  PutLittle(out, 1, 2);  // integer PCM
  PutLittle(out, kChannels, 2);
  PutLittle(out, rate, 4);
  PutLittle(out, rate * kChannels * kBits / 8, 4);
  PutLittle(out, kChannels * kBits / 8, 2);
  PutLittle(out, kBits, 2);
  PutText(out, "data");
  PutLittle(out, data_bytes, 4);
  for (double s : samples) {
    // The cast to unsigned keeps the two's complement bits, so -1 is stored as FF FF.
    PutLittle(out, static_cast<std::uint16_t>(ToPcm(s)), 2);
  }
  return out;
}

}  // namespace sound
