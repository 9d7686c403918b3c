#pragma once
#include <cstdint>

namespace sound {

// White noise from a fixed-seed xorshift generator, so every build makes the same hiss.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 0x9E3779B9u);
  // Uniform in [-1, 1).
  double Next();

 private:
  std::uint32_t state_;
};

}  // namespace sound
