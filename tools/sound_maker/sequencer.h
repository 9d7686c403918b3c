#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace sound {

// One event of the tune. `pitch` is a MIDI note number (69 = A 440); drums ignore it.
struct Note {
  double beat = 0.0;
  double beats = 1.0;
  int pitch = 69;
  int voice = 0;
  double velocity = 1.0;
};

// A tiny loop sequencer: notes on a beat grid, each rendered by its voice and mixed into a
// buffer exactly one loop long. Tails that run past the end wrap round to the start, so the
// loop joins itself like any other point in the tune.
class Sequencer {
 public:
  // A voice turns a note into samples; it is told how long the note is held in seconds.
  using Voice = std::function<std::vector<double>(const Note& note, double gate_seconds)>;

  Sequencer(double beats_per_minute, int beats, double sample_rate);

  int AddVoice(Voice voice);
  // False (and nothing added) when the note names a voice that was never added.
  bool Add(const Note& note);

  double SecondsPerBeat() const;
  std::size_t LoopSamples() const;
  std::vector<double> Render() const;

  static double PitchToHz(int pitch);

 private:
  double seconds_per_beat_;
  int beats_;
  double sample_rate_;
  std::vector<Voice> voices_;
  std::vector<Note> notes_;
};

}  // namespace sound
