#pragma once
#include <string>
#include <vector>

namespace sound {

// One finished sound: the file name it ships under, its sample rate and its samples (-1..1).
struct Clip {
  std::string name;
  int sample_rate = 44100;
  std::vector<double> samples;
};

// The recipes for every sound the game ships. The tool writes these; the tests compare the
// shipped files against them, so the files can never drift from the code.
class SoundBank {
 public:
  static constexpr int kEffectRate = 44100;
  // The loop is long; half the rate keeps it well under two megabytes.
  static constexpr int kMusicRate = 22050;
  static constexpr double kEffectPeakDbfs = -1.0;
  static constexpr double kMusicPeakDbfs = -3.0;

  static std::vector<Clip> All();

  static Clip Coin();
  static Clip Popup();
  static Clip ThiefRun();
  static Clip CopRun();
  static Clip Gong();
  static Clip Click();
  static Clip TileSlide();
  static Clip MusicLoop();
  // Combtrail's own: the win fanfare, the popup bloop and the arrow click.
  static Clip CombtrailWin();
  static Clip CombtrailPopup();
  static Clip CombtrailClick();
};

}  // namespace sound
