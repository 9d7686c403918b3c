/*
 * Computes a glide by frequency ratio, so equal stretches of time multiply the pitch equally.
 */
#include "tools/sound_maker/sweep.h"

#include <cmath>

namespace sound {

Sweep::Sweep(double from_hz, double to_hz, double seconds) : from_(from_hz), to_(to_hz), seconds_(seconds) {}

double Sweep::At(double t) const {
  if (t <= 0.0 || seconds_ <= 0.0) return t <= 0.0 ? from_ : to_;
  if (t >= seconds_) return to_;
  // From 260 to 780 over 0.12 s, t = 0.06 gives 260 * sqrt(3), about 450 Hz.
  return from_ * std::pow(to_ / from_, t / seconds_);
}

}  // namespace sound
