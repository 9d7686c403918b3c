#pragma once

namespace sound {

// Attack-decay-sustain-release shape. The gate is how long the note is held; after the release
// the level is exactly zero, so a note never ends on a step.
class Envelope {
 public:
  struct Adsr {
    double attack = 0.005;   // seconds, linear rise to 1
    double decay = 0.1;      // seconds for the fall towards the sustain level
    double sustain = 0.5;    // level while held
    double release = 0.05;   // seconds from the gate's end to silence
  };

  Envelope(const Adsr& adsr, double gate_seconds);

  double At(double seconds) const;
  // Gate plus release: past this the envelope is silent.
  double Length() const;

 private:
  double Held(double seconds) const;

  Adsr adsr_;
  double gate_;
};

}  // namespace sound
