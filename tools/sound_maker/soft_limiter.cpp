/*
 * Maps one sample at a time through a fixed curve: straight up to the threshold, tanh beyond it.
 */
#include "tools/sound_maker/soft_limiter.h"

#include <algorithm>
#include <cmath>

namespace sound {

// The upper bound keeps room in Process above zero, since it is divided by there.
SoftLimiter::SoftLimiter(double threshold) : threshold_(std::clamp(threshold, 0.05, 0.999)) {}

double SoftLimiter::Process(double in) const {
  const double magnitude = std::fabs(in);
  if (magnitude <= threshold_) return in;
  const double room = 1.0 - threshold_;
  // With a threshold of 0.8, an input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.952.
  const double bent = threshold_ + room * std::tanh((magnitude - threshold_) / room);
  return in < 0.0 ? -bent : bent;
}

}  // namespace sound
