// The building blocks the clips are made of. Each test aims at a mistake that would still
// produce a file, just a wrong-sounding one.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/sound_maker/envelope.h"
#include "tools/sound_maker/mastering.h"
#include "tools/sound_maker/noise.h"
#include "tools/sound_maker/one_pole_filter.h"
#include "tools/sound_maker/oscillator.h"
#include "tools/sound_maker/sequencer.h"
#include "tools/sound_maker/soft_limiter.h"
#include "tools/sound_maker/sweep.h"
#include "tools/sound_maker/wav_file.h"

namespace {

using sound::Envelope;
using sound::Note;
using sound::OnePoleFilter;
using sound::Oscillator;
using sound::Sequencer;

// Feeds small, known inputs to each sound block and compares the output with values that can be
// worked out by hand. Every test builds its own blocks, so nothing carries over between them. The
// oscillator, noise and filter are stepped one sample at a time, and their results depend on being
// called in sequence. Exact arithmetic is compared exactly or nearly so, while measured properties
// such as crossings and gain get a tolerance.
TEST(Sequencer, TailsPastTheEndWrapToTheStart) {
  // 4 beats at 120 bpm and 1000 samples a second: a loop of 2000 samples.
  Sequencer seq(120.0, 4, 1000.0);
  double gate_seen = 0.0;
  // The voice ignores the gate and always returns 500 samples of 1.0, so its place and level in
  // the mix are easy to predict.
  const int block = seq.AddVoice([&gate_seen](const Note&, double gate) {
    gate_seen = gate;
    return std::vector<double>(500, 1.0);
  });
  // Only one voice exists, so the index after it and -1 must both be refused. Had either note been
  // kept, it could disturb the exact mix checked below.
  EXPECT_FALSE(seq.Add({0.0, 1.0, 60, block + 1, 1.0}));
  EXPECT_FALSE(seq.Add({0.0, 1.0, 60, -1, 1.0}));
  // A beat is 500 samples here, so beat 3.5 starts at sample 1750. The 500-sample tail would end
  // at 2250, and its last 250 samples land on 0 to 249.
  ASSERT_TRUE(seq.Add({3.5, 1.5, 60, block, 0.5}));

  const std::vector<double> mix = seq.Render();
  ASSERT_EQ(mix.size(), 2000u);
  // The gate reaches the voice in seconds, not beats: 1.5 beats of half a second each.
  EXPECT_DOUBLE_EQ(gate_seen, 0.75);
  for (std::size_t i = 0; i < mix.size(); ++i) {
    const bool sounding = i >= 1750 || i < 250;
    ASSERT_DOUBLE_EQ(mix[i], sounding ? 0.5 : 0.0) << "sample " << i;
  }
}

TEST(Sequencer, PitchesFollowEqualTemperament) {
  EXPECT_DOUBLE_EQ(Sequencer::PitchToHz(69), 440.0);
  EXPECT_DOUBLE_EQ(Sequencer::PitchToHz(81), 880.0);
  // Pitch 60 is nine semitones below 69, so it is 440 divided by 2 to the power 9/12.
  EXPECT_NEAR(Sequencer::PitchToHz(60), 261.6256, 1e-3);
}

TEST(Envelope, FollowsAttackDecaySustainRelease) {
  const Envelope env({0.1, 0.2, 0.5, 0.1}, 0.5);
  // The length is the gate plus the release, 0.5 + 0.1.
  EXPECT_DOUBLE_EQ(env.Length(), 0.6);
  // The decay starts when the 0.1 attack ends, so 0.4 seconds of it have passed when the gate
  // closes. It only approaches the sustain level, so the release must start from this value and
  // not from a flat 0.5.
  const double held = 0.5 + 0.5 * std::exp(-5.0 * 0.4 / 0.2);  // level when the gate closes
  struct Case {
    double t, level;
  };
  // The attack is a straight line, half way up at 0.05. The release is curved: half way through,
  // at 0.55, a quarter of the held level remains. Times before the start and after the end must
  // give silence.
  for (const Case& c : {Case{-0.1, 0.0}, Case{0.0, 0.0}, Case{0.05, 0.5}, Case{0.1, 1.0},
                        Case{0.3, 0.5 + 0.5 * std::exp(-5.0)}, Case{0.5, held}, Case{0.55, held * 0.25},
                        Case{0.6, 0.0}, Case{2.0, 0.0}}) {
    EXPECT_NEAR(env.At(c.t), c.level, 1e-9) << "t=" << c.t;
  }
}

TEST(Oscillator, EveryShapeRunsAtItsFrequencyAroundZero) {
  constexpr double kRate = 44100.0;
  for (auto shape : {Oscillator::Shape::Sine, Oscillator::Shape::Square, Oscillator::Shape::Triangle}) {
    SCOPED_TRACE(static_cast<int>(shape));
    Oscillator osc(shape, kRate);
    osc.SetPhase(0.1);  // off the zero crossing so the count is clean
    double previous = osc.Next(250.0), sum = previous, peak = std::fabs(previous);
    int crossings = 0;
    // Runs for one second, so 250 cycles with two crossings each should give 500; the tolerance of
    // 2 allows for the ends.
    for (int i = 1; i < static_cast<int>(kRate); ++i) {
      const double s = osc.Next(250.0);
      // Zero counts as positive, so a sample that is exactly zero cannot be counted as two
      // crossings.
      if ((s >= 0.0) != (previous >= 0.0)) ++crossings;
      sum += s;
      peak = std::max(peak, std::fabs(s));
      previous = s;
    }
    EXPECT_NEAR(crossings, 500, 2);
    EXPECT_NEAR(sum / kRate, 0.0, 0.01);
    EXPECT_GT(peak, 0.95);
    EXPECT_LE(peak, 1.0 + 1e-9);
  }
}

TEST(Oscillator, BandLimitedSquareSoftensItsEdges) {
  // At 5 kHz a naive square steps the full 2.0 between samples; the corrected one must not.
  Oscillator osc(Oscillator::Shape::Square, 44100.0);
  double previous = osc.Next(5000.0), largest_step = 0.0;
  // A cycle is 8.82 samples long, so the edges fall at different places between samples, and the
  // run covers 500 cycles.
  for (int i = 0; i < 4410; ++i) {
    const double s = osc.Next(5000.0);
    largest_step = std::max(largest_step, std::fabs(s - previous));
    previous = s;
  }
  EXPECT_LT(largest_step, 1.9);
  // The lower bound rejects output that is silent or smoothed almost flat, which would pass the
  // check above.
  EXPECT_GT(largest_step, 0.5);
}

TEST(Noise, IsRepeatableBoundedAndCentred) {
  sound::Noise a(7), b(7), c(8);
  double sum = 0.0;
  bool differs = false;
  for (int i = 0; i < 100000; ++i) {
    const double x = a.Next();
    ASSERT_EQ(x, b.Next());
    // Once a difference is found, c is no longer drawn. That is enough, as one differing value
    // proves that the seed matters.
    differs = differs || x != c.Next();
    ASSERT_GE(x, -1.0);
    ASSERT_LT(x, 1.0);
    sum += x;
  }
  EXPECT_TRUE(differs);
  EXPECT_NEAR(sum / 100000.0, 0.0, 0.01);
}

// Steady-state gain of a filter for a sine, from the output's peak after it settles.
double Gain(OnePoleFilter::Mode mode, double cutoff, double hz) {
  constexpr double kRate = 44100.0;
  OnePoleFilter filter(mode, cutoff, kRate);
  double peak = 0.0;
  for (int i = 0; i < 44100; ++i) {
    const double out = filter.Process(std::sin(2.0 * std::numbers::pi * hz * i / kRate));
    // The first half second is ignored so that the filter's start-up does not count. The input has
    // a peak of 1, so the output's peak is the gain itself.
    if (i > 22050) peak = std::max(peak, std::fabs(out));
  }
  return peak;
}

TEST(OnePoleFilter, PassesOneSideOfTheCutoffAndDampsTheOther) {
  using Mode = OnePoleFilter::Mode;
  struct Case {
    Mode mode;
    double hz, min_gain, max_gain;
  };
  // At the cutoff itself a one-pole low-pass gives about 0.707, hence the range 0.65 to 0.75. At
  // 50 Hz, a tenth of the cutoff, the high-pass lets through about 0.1.
  for (const Case& c : {Case{Mode::LowPass, 50.0, 0.95, 1.0}, Case{Mode::LowPass, 8000.0, 0.0, 0.1},
                        Case{Mode::LowPass, 500.0, 0.65, 0.75}, Case{Mode::HighPass, 50.0, 0.0, 0.15},
                        Case{Mode::HighPass, 8000.0, 0.9, 1.05}}) {
    const double g = Gain(c.mode, 500.0, c.hz);
    EXPECT_GE(g, c.min_gain) << static_cast<int>(c.mode) << " at " << c.hz << " Hz";
    EXPECT_LE(g, c.max_gain) << static_cast<int>(c.mode) << " at " << c.hz << " Hz";
  }
}

TEST(SoftLimiter, TransparentBelowThresholdAndNeverReachesFullScale) {
  const sound::SoftLimiter limiter(0.8);
  // The threshold itself is included: 0.8 must come back unchanged.
  for (double x : {0.0, 0.3, -0.5, 0.8}) EXPECT_DOUBLE_EQ(limiter.Process(x), x);
  double previous = 0.8;
  for (double x = 0.81; x < 2.0; x += 0.01) {
    const double y = limiter.Process(x);
    ASSERT_GT(y, previous) << x;  // still rising: loud stays louder
    ASSERT_LT(y, 1.0) << x;
    ASSERT_DOUBLE_EQ(limiter.Process(-x), -y);
    previous = y;
  }
  // Equality is allowed here, unlike in the loop, because so close to full scale a double may
  // round to exactly 1.0.
  EXPECT_LE(limiter.Process(1e6), 1.0);
}

TEST(Sweep, GlidesInEqualMusicalSteps) {
  const sound::Sweep sweep(100.0, 400.0, 1.0);
  EXPECT_DOUBLE_EQ(sweep.At(-1.0), 100.0);
  // From 100 to 400 is two octaves, so the middle is 200; a glide in equal steps of hertz would
  // give 250.
  EXPECT_NEAR(sweep.At(0.5), 200.0, 1e-9);  // halfway in time is halfway in octaves
  EXPECT_DOUBLE_EQ(sweep.At(3.0), 400.0);
}

TEST(Mastering, LevelsAndEdges) {
  std::vector<double> s(1000, 0.0);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.2 + 0.1 * std::sin(static_cast<double>(i));
  // The offset goes first, because removing it later would move the peak that NormalisePeak has
  // just set.
  sound::Mastering::RemoveDc(s);
  double sum = 0.0;
  for (double v : s) sum += v;
  EXPECT_NEAR(sum, 0.0, 1e-9);
  sound::Mastering::NormalisePeak(s, -6.0);
  // -6 dB is a factor of about 0.501.
  EXPECT_NEAR(sound::Mastering::Peak(s), std::pow(10.0, -6.0 / 20.0), 1e-12);
  // At 1000 samples a second, each fade covers about 10 samples. The outermost ones must be
  // exactly zero, not just small.
  sound::Mastering::FadeEdges(s, 1000.0, 0.01, 0.01);
  EXPECT_EQ(s.front(), 0.0);
  EXPECT_EQ(s.back(), 0.0);
}

TEST(WavFile, QuantisesRoundingAndHoldingAtFullScale) {
  struct Case {
    double in;
    int out;
  };
  // The scale is 32767 both ways, so -1.0 gives -32767 and not -32768. Half scale is 16383.5 and
  // rounds up to 16384, 0.49 of a step rounds to 0, and 3.0 is held at the limit instead of
  // wrapping round.
  for (const Case& c : {Case{0.0, 0}, Case{1.0, 32767}, Case{-1.0, -32767}, Case{3.0, 32767}, Case{-3.0, -32767},
                        Case{0.5, 16384}, Case{1.0 / 32767.0 * 0.49, 0}}) {
    EXPECT_EQ(sound::WavFile::ToPcm(c.in), c.out) << c.in;
  }
  const auto bytes = sound::WavFile::Encode({0.5, -1.0}, 22050);
  // The header takes 44 bytes and the two samples 2 bytes each, so the first sample starts at
  // index 44.
  ASSERT_EQ(bytes.size(), 48u);
  EXPECT_EQ(bytes[44] | (bytes[45] << 8), 16384);
  // The two bytes join into the int 32769; the cast to 16 bits brings back the sign.
  EXPECT_EQ(static_cast<std::int16_t>(bytes[46] | (bytes[47] << 8)), -32767);
}

}  // namespace
