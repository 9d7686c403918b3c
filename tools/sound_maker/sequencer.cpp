/*
 * Mixes notes into one loop buffer by calling each note's voice and adding the samples at the
 * note's start. Voices must be added before the notes that use them, as a note holds the index
 * AddVoice returned.
 */
#include "tools/sound_maker/sequencer.h"

#include <cmath>

namespace sound {

Sequencer::Sequencer(double beats_per_minute, int beats, double sample_rate)
    : seconds_per_beat_(60.0 / beats_per_minute), beats_(beats), sample_rate_(sample_rate) {}

int Sequencer::AddVoice(Voice voice) {
  voices_.push_back(std::move(voice));
  return static_cast<int>(voices_.size()) - 1;
}

bool Sequencer::Add(const Note& note) {
  if (note.voice < 0 || note.voice >= static_cast<int>(voices_.size())) return false;
  notes_.push_back(note);
  return true;
}

double Sequencer::SecondsPerBeat() const { return seconds_per_beat_; }

std::size_t Sequencer::LoopSamples() const {
  return static_cast<std::size_t>(std::lround(beats_ * seconds_per_beat_ * sample_rate_));
}

std::vector<double> Sequencer::Render() const {
  const std::size_t n = LoopSamples();
  std::vector<double> mix(n, 0.0);
  if (n == 0) return mix;
  const auto loop = static_cast<long long>(n);
  for (const Note& note : notes_) {
    const std::vector<double> sound = voices_[static_cast<std::size_t>(note.voice)](note, note.beats * seconds_per_beat_);
    // At 120 beats per minute and 48000 Hz, an 8-beat loop has 192000 samples, so beat 9 (216000)
    // starts at 24000.
    long long start = std::llround(note.beat * seconds_per_beat_ * sample_rate_) % loop;
    // The remainder of a negative beat is negative, so one loop is added to keep the index valid.
    if (start < 0) start += loop;
    for (std::size_t i = 0; i < sound.size(); ++i) {
      mix[static_cast<std::size_t>((start + static_cast<long long>(i)) % loop)] += sound[i] * note.velocity;
    }
  }
  return mix;
}

double Sequencer::PitchToHz(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

}  // namespace sound
