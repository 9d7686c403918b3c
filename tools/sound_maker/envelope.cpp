#include "tools/sound_maker/envelope.h"

#include <algorithm>
#include <cmath>

namespace sound {

Envelope::Envelope(const Adsr& adsr, double gate_seconds) : adsr_(adsr), gate_(std::max(0.0, gate_seconds)) {
  adsr_.attack = std::max(0.0, adsr_.attack);
  adsr_.decay = std::max(1e-6, adsr_.decay);
  adsr_.release = std::max(1e-6, adsr_.release);
  adsr_.sustain = std::clamp(adsr_.sustain, 0.0, 1.0);
}

double Envelope::Held(double t) const {
  if (t < adsr_.attack) return t / adsr_.attack;
  // Five time constants over the decay time: close enough to the sustain level by its end.
  const double x = (t - adsr_.attack) / adsr_.decay;
  return adsr_.sustain + (1.0 - adsr_.sustain) * std::exp(-5.0 * x);
}

double Envelope::At(double t) const {
  if (t < 0.0 || t >= Length()) return 0.0;
  if (t < gate_) return Held(t);
  // Quadratic fall to exactly zero from wherever the gate left the level.
  const double r = 1.0 - (t - gate_) / adsr_.release;
  return Held(gate_) * r * r;
}

double Envelope::Length() const { return gate_ + adsr_.release; }

}  // namespace sound
