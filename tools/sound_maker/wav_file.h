#pragma once
#include <cstdint>
#include <vector>

namespace sound {

// The one file format the tool writes: RIFF/WAVE, 16-bit signed PCM, one channel.
class WavFile {
 public:
  static std::vector<std::uint8_t> Encode(const std::vector<double>& samples, int sample_rate);
  // Rounds to the nearest step; anything past full scale is held at full scale.
  static std::int16_t ToPcm(double sample);
};

}  // namespace sound
