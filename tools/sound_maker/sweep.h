#pragma once

namespace sound {

// A pitch glide from one frequency to another, even in musical steps (exponential), then held.
class Sweep {
 public:
  Sweep(double from_hz, double to_hz, double seconds);
  double At(double seconds) const;

 private:
  double from_;
  double to_;
  double seconds_;
};

}  // namespace sound
