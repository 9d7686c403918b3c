/*
 * Tracks a smoothed low-pass level and returns either that or what remains of the input without
 * it.
 */
#include "tools/sound_maker/one_pole_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {

OnePoleFilter::OnePoleFilter(Mode mode, double cutoff_hz, double sample_rate)
    : mode_(mode), sample_rate_(sample_rate) {
  SetCutoff(cutoff_hz);
}

void OnePoleFilter::SetCutoff(double cutoff_hz) {
  const double nyquist = sample_rate_ * 0.5;
  // Keeps the cutoff above zero and below half the sample rate, so the coefficient stays between 0
  // and 1.
  const double f = std::clamp(cutoff_hz, 1.0, nyquist * 0.99);
  coefficient_ = 1.0 - std::exp(-2.0 * std::numbers::pi * f / sample_rate_);
}

double OnePoleFilter::Process(double in) {
  low_ += coefficient_ * (in - low_);
  return mode_ == Mode::LowPass ? low_ : in - low_;
}

}  // namespace sound
