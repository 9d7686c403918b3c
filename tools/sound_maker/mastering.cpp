/*
 * Finishing operations on a clip held as a vector of samples. Apart from the peak measurement they
 * change the samples in place, and none keeps state between calls, so the caller decides the
 * order. The filters work sample by sample from the front, while centring and normalising first
 * scan the whole clip.
 */
#include "tools/sound_maker/mastering.h"

#include <algorithm>
#include <cmath>

#include "tools/sound_maker/one_pole_filter.h"

namespace sound {

double Mastering::Peak(const std::vector<double>& samples) {
  double peak = 0.0;
  for (double s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void Mastering::RemoveDc(std::vector<double>& samples) {
  if (samples.empty()) return;
  double sum = 0.0;
  for (double s : samples) sum += s;
  const double mean = sum / static_cast<double>(samples.size());
  for (double& s : samples) s -= mean;
}

void Mastering::HighPass(std::vector<double>& samples, double cutoff_hz, double sample_rate) {
  OnePoleFilter filter(OnePoleFilter::Mode::HighPass, cutoff_hz, sample_rate);
  for (double& s : samples) s = filter.Process(s);
}

void Mastering::HighPassLoop(std::vector<double>& samples, double cutoff_hz, double sample_rate) {
  OnePoleFilter filter(OnePoleFilter::Mode::HighPass, cutoff_hz, sample_rate);
  for (double s : samples) filter.Process(s);
  for (double& s : samples) s = filter.Process(s);
}

void Mastering::Limit(std::vector<double>& samples, const SoftLimiter& limiter) {
  for (double& s : samples) s = limiter.Process(s);
}

void Mastering::NormalisePeak(std::vector<double>& samples, double peak_dbfs) {
  const double peak = Peak(samples);
  // A silent or empty clip has no peak to scale from, and the division below would fail.
  if (peak <= 0.0) return;
  // Decibels to a linear level, then relative to the present peak: -20 dBFS is 0.1, so a peak of
  // 0.5 gives a gain of 0.2.
  const double gain = std::pow(10.0, peak_dbfs / 20.0) / peak;
  for (double& s : samples) s *= gain;
}

void Mastering::FadeEdges(std::vector<double>& samples, double sample_rate, double in_seconds,
                          double out_seconds) {
  const auto n = samples.size();
  if (n == 0) return;
  // Capped at the clip length so short clips stay in bounds; a ramp of zero samples skips its loop
  // and so never divides by zero.
  const auto in = std::min(n, static_cast<std::size_t>(std::lround(in_seconds * sample_rate)));
  const auto out = std::min(n, static_cast<std::size_t>(std::lround(out_seconds * sample_rate)));
  for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<double>(i) / static_cast<double>(in);
  // The last sample gets weight zero.
  for (std::size_t i = 0; i < out; ++i) {
    samples[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
  }
}

}  // namespace sound
