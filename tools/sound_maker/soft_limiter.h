#pragma once

namespace sound {

// Leaves everything under the threshold alone and bends what is above it smoothly towards
// full scale, so a stacked peak rounds off instead of clipping. No memory, so it cannot
// leave a seam in a loop.
class SoftLimiter {
 public:
  explicit SoftLimiter(double threshold);
  double Process(double in) const;

 private:
  double threshold_;
};

}  // namespace sound
