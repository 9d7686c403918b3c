#include "tools/sound_maker/noise.h"

namespace sound {

Noise::Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

double Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits map exactly onto a double, so the result does not depend on rounding mode.
  const auto top = static_cast<std::int32_t>(state_ >> 8);
  return static_cast<double>(top - (1 << 23)) / static_cast<double>(1 << 23);
}

}  // namespace sound
