/*
 * Produces one sample per call from a phase kept in [0, 1), then advances it by frequency over
 * sample rate. Noise ignores the phase.
 */
#include "tools/sound_maker/oscillator.h"

#include <cmath>
#include <numbers>

namespace sound {
namespace {

// Polynomial correction around a step: removes most of the aliasing a hard edge would make.
double PolyBlep(double t, double dt) {
  // Just after the step: at t = 0 this gives -1, pulling the square's 1 down to 0, the middle of
  // the jump.
  if (t < dt) {
    const double x = t / dt;
    return x + x - x * x - 1.0;
  }
  if (t > 1.0 - dt) {
    const double x = (t - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Shape shape, double sample_rate, std::uint32_t seed)
    : shape_(shape), sample_rate_(sample_rate), noise_(seed) {}

void Oscillator::SetPhase(double phase) { phase_ = phase - std::floor(phase); }

double Oscillator::Next(double frequency) {
  const double dt = frequency / sample_rate_;
  double out = 0.0;
  switch (shape_) {
    case Shape::Sine:
      out = std::sin(2.0 * std::numbers::pi * phase_);
      break;
    case Shape::Square: {
      out = phase_ < 0.5 ? 1.0 : -1.0;
      out += PolyBlep(phase_, dt);
      // Shifted half a cycle so the falling edge sits at 0; its correction is subtracted because
      // the jump goes down.
      double half = phase_ + 0.5;
      if (half >= 1.0) half -= 1.0;
      out -= PolyBlep(half, dt);
      break;
    }
    case Shape::Triangle:
      out = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
      break;
    case Shape::Noise:
      out = noise_.Next();
      break;
  }
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return out;
}

}  // namespace sound
