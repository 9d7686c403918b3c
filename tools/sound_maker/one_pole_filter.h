#pragma once

namespace sound {

// The gentlest filter there is (6 dB per octave): enough to take the edge off noise or
// to thin out a thump, and cheap to retune every sample for sweeps.
class OnePoleFilter {
 public:
  enum class Mode { LowPass, HighPass };

  OnePoleFilter(Mode mode, double cutoff_hz, double sample_rate);
  void SetCutoff(double cutoff_hz);
  double Process(double in);

 private:
  Mode mode_;
  double sample_rate_;
  double coefficient_ = 0.0;
  double low_ = 0.0;
};

}  // namespace sound
