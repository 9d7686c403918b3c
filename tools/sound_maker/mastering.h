#pragma once
#include <vector>

#include "tools/sound_maker/soft_limiter.h"

namespace sound {

// The last steps before a clip is written: level, offset and clean edges.
class Mastering {
 public:
  static double Peak(const std::vector<double>& samples);
  // Subtracts the mean. Position-free, so it is the way to centre a loop without a seam.
  static void RemoveDc(std::vector<double>& samples);
  // A 1-pole high-pass run through the clip: takes out the slow drift a thump leaves behind.
  static void HighPass(std::vector<double>& samples, double cutoff_hz, double sample_rate);
  // The same filter for a loop: a first lap only settles the filter, the second writes, so the
  // end of the loop flows into its start as if it had been playing for ever.
  static void HighPassLoop(std::vector<double>& samples, double cutoff_hz, double sample_rate);
  static void Limit(std::vector<double>& samples, const SoftLimiter& limiter);
  // Scales so the highest peak sits at `peak_dbfs` (negative, relative to full scale).
  static void NormalisePeak(std::vector<double>& samples, double peak_dbfs);
  // Linear ramps at both ends so a one-shot starts and stops at exactly zero.
  static void FadeEdges(std::vector<double>& samples, double sample_rate, double in_seconds, double out_seconds);
};

}  // namespace sound
