#include "tools/sound_maker/sound_bank.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/sound_maker/envelope.h"
#include "tools/sound_maker/mastering.h"
#include "tools/sound_maker/noise.h"
#include "tools/sound_maker/one_pole_filter.h"
#include "tools/sound_maker/oscillator.h"
#include "tools/sound_maker/sequencer.h"
#include "tools/sound_maker/soft_limiter.h"
#include "tools/sound_maker/sweep.h"

namespace sound {
namespace {

using Shape = Oscillator::Shape;
using Mode = OnePoleFilter::Mode;
using Pitch = std::function<double(double)>;

std::size_t Count(double seconds, double rate) {
  return static_cast<std::size_t>(std::lround(seconds * rate));
}

Pitch Fixed(double hz) {
  return [hz](double) { return hz; };
}

Pitch Glide(const Sweep& sweep) {
  return [sweep](double t) { return sweep.At(t); };
}

// A single oscillator under an envelope, as long as the envelope lasts.
std::vector<double> Tone(Shape shape, const Pitch& pitch, const Envelope& env, double rate,
                         std::uint32_t seed = 1) {
  Oscillator osc(shape, rate, seed);
  std::vector<double> out(Count(env.Length(), rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    out[i] = osc.Next(pitch(t)) * env.At(t);
  }
  return out;
}

// Noise kept between two corner frequencies, under an envelope.
std::vector<double> Hiss(const Envelope& env, double low_hz, double high_hz, double rate, std::uint32_t seed) {
  Noise noise(seed);
  OnePoleFilter high_pass(Mode::HighPass, low_hz, rate);
  OnePoleFilter low_pass(Mode::LowPass, high_hz, rate);
  std::vector<double> out(Count(env.Length(), rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    out[i] = low_pass.Process(high_pass.Process(noise.Next())) * env.At(t);
  }
  return out;
}

void LowPass(std::vector<double>& samples, double cutoff_hz, double rate) {
  OnePoleFilter filter(Mode::LowPass, cutoff_hz, rate);
  for (double& s : samples) s = filter.Process(s);
}

// Mixes `part` into `mix` starting at `at` seconds; whatever runs past the end is dropped.
void AddAt(std::vector<double>& mix, const std::vector<double>& part, double at, double rate, double gain) {
  const std::size_t start = Count(at, rate);
  for (std::size_t i = 0; i < part.size() && start + i < mix.size(); ++i) mix[start + i] += part[i] * gain;
}

// Shared finish for one-shots: no drift, no overs, a fixed peak, silent first and last sample.
Clip FinishEffect(std::string name, std::vector<double> mix, double fade_out_seconds) {
  const double rate = SoundBank::kEffectRate;
  Mastering::HighPass(mix, 30.0, rate);
  Mastering::NormalisePeak(mix, 0.0);
  Mastering::Limit(mix, SoftLimiter(0.8));
  Mastering::FadeEdges(mix, rate, 0.001, fade_out_seconds);
  Mastering::NormalisePeak(mix, SoundBank::kEffectPeakDbfs);
  return Clip{std::move(name), SoundBank::kEffectRate, std::move(mix)};
}

// A decaying level with a short linear rise and a fade to zero at `length`, for plucked and struck parts.
double Strike(double t, double attack, double time_constant, double length, double tail) {
  if (t < 0.0 || t >= length) return 0.0;
  double level = t < attack ? t / attack : 1.0;
  level *= std::exp(-t / time_constant);
  if (t > length - tail) {
    const double r = (length - t) / tail;
    level *= r * r;
  }
  return level;
}

}  // namespace

Clip SoundBank::Coin() {
  const double rate = kEffectRate;
  std::vector<double> mix(Count(0.35, rate), 0.0);
  // Two rising notes a fourth apart; a bit of square gives the sparkle, the sine keeps it round.
  struct Chime {
    double at, hz, hold, decay, sustain;
  };
  for (const Chime& c : {Chime{0.0, 987.77, 0.07, 0.06, 0.6}, Chime{0.075, 1318.51, 0.25, 0.25, 0.0}}) {
    const Envelope env({0.002, c.decay, c.sustain, 0.02}, c.hold);
    std::vector<double> square = Tone(Shape::Square, Fixed(c.hz), env, rate);
    LowPass(square, 6000.0, rate);
    AddAt(mix, square, c.at, rate, 0.3);
    AddAt(mix, Tone(Shape::Sine, Fixed(c.hz), env, rate), c.at, rate, 0.7);
    AddAt(mix, Tone(Shape::Sine, Fixed(c.hz * 2.0), env, rate), c.at, rate, 0.15);
  }
  return FinishEffect("coin.wav", std::move(mix), 0.01);
}

Clip SoundBank::Popup() {
  const double rate = kEffectRate;
  std::vector<double> mix(Count(0.25, rate), 0.0);
  // The pop: a quick upward blip. The whoosh: air whose brightness opens and closes.
  AddAt(mix, Tone(Shape::Sine, Glide(Sweep(260.0, 780.0, 0.12)), Envelope({0.004, 0.12, 0.0, 0.04}, 0.17), rate),
        0.0, rate, 0.8);
  const Envelope air({0.05, 0.12, 0.0, 0.04}, 0.19);
  Noise noise(0x51A7u);
  OnePoleFilter high_pass(Mode::HighPass, 300.0, rate);
  OnePoleFilter low_pass(Mode::LowPass, 400.0, rate);
  const std::size_t n = Count(air.Length(), rate);
  for (std::size_t i = 0; i < n && i < mix.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double opening = std::sin(std::numbers::pi * std::min(1.0, t / air.Length()));
    low_pass.SetCutoff(400.0 + 3200.0 * opening);
    mix[i] += low_pass.Process(high_pass.Process(noise.Next())) * air.At(t) * 0.6;
  }
  return FinishEffect("popup.wav", std::move(mix), 0.01);
}

Clip SoundBank::ThiefRun() {
  const double rate = kEffectRate;
  std::vector<double> mix(Count(0.4, rate), 0.0);
  // Four quick, light steps: a high tap of grit plus a small tick of body, alternating feet.
  for (int step = 0; step < 4; ++step) {
    const double at = 0.09 * step;
    const double foot = step % 2 == 0 ? 1.0 : 0.8;
    const auto seed = static_cast<std::uint32_t>(0x7A11u + step);
    AddAt(mix, Hiss(Envelope({0.001, 0.03, 0.0, 0.01}, 0.03), 1500.0, 6000.0, rate, seed), at, rate, 0.9 * foot);
    AddAt(mix, Tone(Shape::Sine, Glide(Sweep(420.0, 220.0, 0.04)), Envelope({0.001, 0.04, 0.0, 0.01}, 0.04), rate),
          at, rate, 0.6 * foot);
  }
  // A soft swoosh under the steps: the slide itself.
  AddAt(mix, Hiss(Envelope({0.15, 0.2, 0.0, 0.04}, 0.32), 500.0, 3000.0, rate, 0x5EEDu), 0.0, rate, 0.5);
  return FinishEffect("thief_run.wav", std::move(mix), 0.015);
}

Clip SoundBank::CopRun() {
  const double rate = kEffectRate;
  std::vector<double> mix(Count(0.45, rate), 0.0);
  // Three heavy boots: a low falling thump with a dull scuff of noise.
  for (int step = 0; step < 3; ++step) {
    const double at = 0.14 * step;
    const auto seed = static_cast<std::uint32_t>(0xC0Bu + step);
    AddAt(mix, Tone(Shape::Sine, Glide(Sweep(140.0, 60.0, 0.08)), Envelope({0.002, 0.09, 0.0, 0.02}, 0.09), rate),
          at, rate, 1.0);
    AddAt(mix, Hiss(Envelope({0.001, 0.04, 0.0, 0.01}, 0.04), 100.0, 900.0, rate, seed), at, rate, 0.9);
  }
  // A short warbling whistle over the first steps.
  const Envelope blow({0.01, 0.1, 0.7, 0.05}, 0.15);
  Oscillator whistle(Shape::Sine, rate);
  std::vector<double> tone(Count(blow.Length(), rate));
  for (std::size_t i = 0; i < tone.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double warble = std::sin(2.0 * std::numbers::pi * 28.0 * t);
    tone[i] = whistle.Next(2300.0 + 120.0 * warble) * blow.At(t) * (0.75 + 0.25 * warble);
  }
  AddAt(mix, tone, 0.04, rate, 0.3);
  AddAt(mix, Hiss(blow, 2000.0, 8000.0, rate, 0xB1057u), 0.04, rate, 0.05);
  return FinishEffect("cop_run.wav", std::move(mix), 0.02);
}

Clip SoundBank::Gong() {
  const double rate = kEffectRate;
  const double length = 1.5;
  std::vector<double> mix(Count(length, rate), 0.0);
  // A struck bell: inharmonic partials, the high ones dying first, two pairs slightly
  // detuned so the tone beats slowly as it rings out.
  struct Partial {
    double ratio, detune_hz, amplitude, time_constant;
  };
  constexpr std::array<Partial, 11> kPartials{{
      {0.56, 0.0, 1.0, 0.50},
      {0.56, 1.0, 0.67, 0.45},
      {0.92, 0.0, 1.0, 0.33},
      {0.92, 1.7, 1.8, 0.28},
      {1.19, 0.0, 2.67, 0.17},
      {1.70, 0.0, 1.67, 0.18},
      {2.00, 0.0, 1.46, 0.13},
      {2.74, 0.0, 1.33, 0.10},
      {3.00, 0.0, 1.33, 0.08},
      {3.76, 0.0, 1.0, 0.05},
      {4.07, 0.0, 1.33, 0.04},
  }};
  const double base = 330.0;
  for (std::size_t p = 0; p < kPartials.size(); ++p) {
    const Partial& partial = kPartials[p];
    Oscillator osc(Shape::Sine, rate);
    osc.SetPhase(0.13 * static_cast<double>(p));
    const double hz = base * partial.ratio + partial.detune_hz;
    for (std::size_t i = 0; i < mix.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      mix[i] += osc.Next(hz) * partial.amplitude * Strike(t, 0.002, partial.time_constant, length, 0.2);
    }
  }
  // The mallet's knock at the very start.
  AddAt(mix, Hiss(Envelope({0.001, 0.03, 0.0, 0.01}, 0.03), 200.0, 3000.0, rate, 0x6016u), 0.0, rate, 2.0);
  return FinishEffect("gong.wav", std::move(mix), 0.05);
}

Clip SoundBank::Click() {
  const double rate = kEffectRate;
  std::vector<double> mix(Count(0.06, rate), 0.0);
  AddAt(mix, Tone(Shape::Sine, Fixed(1800.0), Envelope({0.0005, 0.015, 0.0, 0.005}, 0.012), rate), 0.0, rate, 0.7);
  AddAt(mix, Tone(Shape::Sine, Fixed(620.0), Envelope({0.0005, 0.02, 0.0, 0.008}, 0.02), rate), 0.0, rate, 0.4);
  AddAt(mix, Hiss(Envelope({0.0002, 0.004, 0.0, 0.002}, 0.003), 3000.0, 12000.0, rate, 0xC11Cu), 0.0, rate, 0.8);
  return FinishEffect("click.wav", std::move(mix), 0.01);
}

Clip SoundBank::TileSlide() {
  const double rate = kEffectRate;
  std::vector<double> mix(Count(0.16, rate), 0.0);
  // A piece of wood sliding over wood, then the soft knock of it settling into its cell.
  AddAt(mix, Hiss(Envelope({0.01, 0.05, 0.3, 0.04}, 0.06), 700.0, 4500.0, rate, 0x511Du), 0.0, rate, 0.5);
  AddAt(mix, Tone(Shape::Sine, Glide(Sweep(260.0, 180.0, 0.05)), Envelope({0.001, 0.04, 0.0, 0.01}, 0.03), rate), 0.085,
        rate, 0.8);
  AddAt(mix, Hiss(Envelope({0.0005, 0.01, 0.0, 0.004}, 0.006), 1500.0, 8000.0, rate, 0x7A9Cu), 0.085, rate, 0.35);
  return FinishEffect("tile_slide.wav", std::move(mix), 0.01);
}

Clip SoundBank::MusicLoop() {
  const double rate = kMusicRate;
  constexpr int kBars = 16;
  Sequencer seq(120.0, kBars * 4, rate);
  // The balance of the band: the bass and lead carry the tune, the kit only ticks along.
  constexpr double kBassLevel = 0.55;
  constexpr double kLeadLevel = 0.4;
  constexpr double kKickLevel = 0.6;
  constexpr double kSnapLevel = 0.55;
  constexpr double kHatLevel = 0.5;

  // Tiptoe bass: short, round, plucked-off notes.
  const int bass = seq.AddVoice([rate](const Note& note, double gate) {
    const double hz = Sequencer::PitchToHz(note.pitch);
    const Envelope env({0.004, 0.12, 0.35, 0.06}, gate * 0.45);
    std::vector<double> body = Tone(Shape::Triangle, Fixed(hz), env, rate);
    std::vector<double> edge = Tone(Shape::Square, Fixed(hz), env, rate);
    LowPass(edge, 500.0, rate);
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = (body[i] * 0.8 + edge[i] * 0.3) * kBassLevel;
    return body;
  });

  // Pizzicato lead: a handful of harmonics, the upper ones fading fastest, like a plucked string.
  const int lead = seq.AddVoice([rate](const Note& note, double) {
    const double hz = Sequencer::PitchToHz(note.pitch);
    constexpr double kLength = 0.4;
    constexpr std::array<double, 4> kAmplitude{1.0, 0.5, 0.3, 0.15};
    constexpr std::array<double, 4> kDecay{0.15, 0.08, 0.05, 0.03};
    std::vector<double> out(Count(kLength, rate), 0.0);
    for (std::size_t h = 0; h < kAmplitude.size(); ++h) {
      const double partial_hz = hz * static_cast<double>(h + 1);
      if (partial_hz > rate * 0.45) break;
      Oscillator osc(Shape::Sine, rate);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] += osc.Next(partial_hz) * kAmplitude[h] * kLeadLevel * Strike(t, 0.003, kDecay[h], kLength, 0.03);
      }
    }
    return out;
  });

  const int kick = seq.AddVoice([rate](const Note&, double) {
    constexpr double kLength = 0.3;
    const Sweep drop(120.0, 48.0, 0.1);
    Oscillator osc(Shape::Sine, rate);
    std::vector<double> out(Count(kLength, rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      out[i] = osc.Next(drop.At(t)) * kKickLevel * Strike(t, 0.002, 0.09, kLength, 0.05);
    }
    return out;
  });

  // Finger-snap and hat: each hit its own seed, so the hiss is not the same sample every time.
  std::uint32_t hit_seed = 0x4A7u;
  const int snap = seq.AddVoice([rate, &hit_seed](const Note&, double) {
    std::vector<double> out = Hiss(Envelope({0.0005, 0.05, 0.0, 0.02}, 0.05), 1500.0, 4000.0, rate, ++hit_seed);
    for (double& s : out) s *= kSnapLevel;
    return out;
  });
  const int hat = seq.AddVoice([rate, &hit_seed](const Note&, double) {
    std::vector<double> out = Hiss(Envelope({0.0005, 0.025, 0.0, 0.015}, 0.03), 5000.0, 10000.0, rate, ++hit_seed);
    Mastering::HighPass(out, 5000.0, rate);
    for (double& s : out) s *= kHatLevel;
    return out;
  });

  // The last bar's E leads back into the first bar's A, so the tune itself loops too.
  constexpr std::array<int, kBars> kRoots{45, 45, 38, 40, 45, 45, 41, 40, 38, 38, 45, 45, 41, 40, 45, 40};
  constexpr int R = -1;
  constexpr std::array<std::array<int, 8>, kBars> kMelody{{
      {69, R, 72, R, 76, R, 72, R},
      {69, R, 72, 76, 81, R, 76, R},
      {74, R, 77, R, 81, R, 77, 74},
      {76, R, 68, R, 71, R, 74, R},
      {69, R, 72, R, 76, R, 72, R},
      {71, 72, 74, 76, R, R, 81, R},
      {81, R, 77, R, 72, R, 77, R},
      {76, 74, 72, 71, 68, R, 64, R},
      {R, 74, R, 77, R, 81, R, 77},
      {R, 74, R, 77, 81, R, 86, R},
      {R, 72, R, 76, R, 81, R, 76},
      {R, 72, 76, 81, 84, R, 81, R},
      {84, R, 81, R, 77, R, 81, R},
      {83, R, 80, R, 76, R, 74, R},
      {72, R, 76, R, 81, R, R, R},
      {68, R, 71, R, 74, R, 76, R},
  }};

  for (int bar = 0; bar < kBars; ++bar) {
    const double b = bar * 4.0;
    const int root = kRoots[static_cast<std::size_t>(bar)];
    const int next_root = kRoots[static_cast<std::size_t>((bar + 1) % kBars)];
    // Root, fifth, octave, fifth, then a chromatic step up into the next bar's root.
    seq.Add({b + 0.0, 1.0, root, bass, 1.0});
    seq.Add({b + 1.0, 1.0, root + 7, bass, 0.8});
    seq.Add({b + 2.0, 1.0, root + 12, bass, 0.9});
    seq.Add({b + 3.0, 0.5, root + 7, bass, 0.8});
    seq.Add({b + 3.5, 0.5, next_root - 1, bass, 0.7});

    for (int eighth = 0; eighth < 8; ++eighth) {
      const int pitch = kMelody[static_cast<std::size_t>(bar)][static_cast<std::size_t>(eighth)];
      if (pitch != R) seq.Add({b + eighth * 0.5, 0.5, pitch, lead, eighth % 2 == 0 ? 1.0 : 0.8});
    }

    seq.Add({b + 0.0, 1.0, 0, kick, 1.0});
    seq.Add({b + 2.0, 1.0, 0, kick, 0.8});
    seq.Add({b + 1.0, 1.0, 0, snap, 1.0});
    seq.Add({b + 3.0, 1.0, 0, snap, 1.0});
    for (int eighth = 0; eighth < 8; ++eighth) {
      seq.Add({b + eighth * 0.5, 0.5, 0, hat, eighth % 2 == 1 ? 1.0 : 0.55});
    }
  }

  std::vector<double> mix = seq.Render();
  Mastering::HighPassLoop(mix, 25.0, rate);
  Mastering::NormalisePeak(mix, 0.0);
  Mastering::Limit(mix, SoftLimiter(0.7));
  Mastering::NormalisePeak(mix, kMusicPeakDbfs);
  return Clip{"music_loop.wav", kMusicRate, std::move(mix)};
}

std::vector<Clip> SoundBank::All() {
  return {Coin(), Popup(), ThiefRun(), CopRun(), Gong(), Click(), TileSlide(), MusicLoop(), CombtrailWin(), CombtrailPopup(), CombtrailClick()};
}

Clip SoundBank::CombtrailWin() {
  const double rate = kEffectRate;
  std::vector<double> mix(Count(1.0, rate), 0.0);
  // A rising major arpeggio on a soft marimba-like voice, the last note held with a shimmer.
  struct Step {
    double at, hz, hold;
  };
  for (const Step& n : {Step{0.0, 523.25, 0.08}, Step{0.09, 659.25, 0.08}, Step{0.18, 783.99, 0.08}, Step{0.27, 1046.50, 0.45}}) {
    const Envelope env({0.003, 0.18, 0.35, 0.25}, n.hold);
    AddAt(mix, Tone(Shape::Sine, Fixed(n.hz), env, rate), n.at, rate, 0.6);
    AddAt(mix, Tone(Shape::Triangle, Fixed(n.hz * 2.0), env, rate), n.at, rate, 0.18);
    AddAt(mix, Tone(Shape::Sine, Fixed(n.hz * 3.01), Envelope({0.002, 0.05, 0.0, 0.02}, 0.03), rate), n.at, rate, 0.12);
  }
  // A sparkle of high partials over the held note.
  AddAt(mix, Tone(Shape::Sine, Glide(Sweep(2093.0, 2637.0, 0.3)), Envelope({0.02, 0.2, 0.2, 0.2}, 0.3), rate), 0.32, rate, 0.1);
  return FinishEffect("combtrail_win.wav", std::move(mix), 0.12);
}

Clip SoundBank::CombtrailPopup() {
  const double rate = kEffectRate;
  std::vector<double> mix(Count(0.22, rate), 0.0);
  // A round "bloop": a sine that bends up and settles, with a little body an octave under.
  AddAt(mix, Tone(Shape::Sine, Glide(Sweep(330.0, 620.0, 0.07)), Envelope({0.004, 0.1, 0.2, 0.06}, 0.1), rate), 0.0, rate, 0.8);
  AddAt(mix, Tone(Shape::Triangle, Glide(Sweep(165.0, 310.0, 0.07)), Envelope({0.004, 0.08, 0.0, 0.04}, 0.06), rate), 0.0, rate, 0.3);
  return FinishEffect("combtrail_popup.wav", std::move(mix), 0.03);
}

Clip SoundBank::CombtrailClick() {
  const double rate = kEffectRate;
  std::vector<double> mix(Count(0.07, rate), 0.0);
  // A short wooden tock with a whisper of wing buzz.
  AddAt(mix, Tone(Shape::Sine, Glide(Sweep(900.0, 520.0, 0.03)), Envelope({0.0005, 0.03, 0.0, 0.008}, 0.02), rate), 0.0, rate, 0.8);
  std::vector<double> buzz = Tone(Shape::Square, Fixed(210.0), Envelope({0.001, 0.03, 0.0, 0.01}, 0.025), rate);
  LowPass(buzz, 1800.0, rate);
  AddAt(mix, buzz, 0.0, rate, 0.25);
  AddAt(mix, Hiss(Envelope({0.0002, 0.004, 0.0, 0.002}, 0.003), 2000.0, 9000.0, rate, 0xB0E5u), 0.0, rate, 0.5);
  return FinishEffect("combtrail_click.wav", std::move(mix), 0.01);
}

}  // namespace sound
