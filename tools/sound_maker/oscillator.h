#pragma once
#include <cstdint>

#include "tools/sound_maker/noise.h"

namespace sound {

// A phase-accumulating oscillator. The frequency is given per sample so sweeps and vibrato
// need no extra state; the square is band-limited so high notes do not alias into hiss.
class Oscillator {
 public:
  enum class Shape { Sine, Square, Triangle, Noise };

  Oscillator(Shape shape, double sample_rate, std::uint32_t seed = 1);

  // Starts the cycle at `phase` (0..1) so layered partials can be offset.
  void SetPhase(double phase);
  double Next(double frequency);

 private:
  Shape shape_;
  double sample_rate_;
  double phase_ = 0.0;
  Noise noise_;
};

}  // namespace sound
