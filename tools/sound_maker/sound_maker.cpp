// Writes every sound the game ships: `sound_maker OUT_DIR`.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "tools/sound_maker/mastering.h"
#include "tools/sound_maker/sound_bank.h"
#include "tools/sound_maker/wav_file.h"

// Exits with 2 for a wrong argument count and 1 when the folder or a file cannot be written. The
// first file that fails ends the run, and the files written before it stay on disk.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 2) {
    std::cerr << "usage: sound_maker OUT_DIR\n";
    return 2;
  }
  const fs::path out_dir = argv[1];
  std::error_code error;
  fs::create_directories(out_dir, error);
  if (error) {
    engine::Log::Error(out_dir.string() + ": cannot create the folder: " + error.message());
    return 1;
  }
  // All() renders every clip into memory before the first file is opened.
  for (const sound::Clip& clip : sound::SoundBank::All()) {
    const auto bytes = sound::WavFile::Encode(clip.samples, clip.sample_rate);
    const fs::path path = out_dir / clip.name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches a write that fails only at the
    // end.
    out.close();
    if (!out) {
      engine::Log::Error(path.string() + ": cannot write the file");
      return 1;
    }
    // There is one sample per frame: 15435 samples at 44100 Hz make 0.35 s.
    const double seconds = static_cast<double>(clip.samples.size()) / clip.sample_rate;
    std::cout << clip.name << ": " << seconds << " s, " << clip.sample_rate << " Hz, " << bytes.size()
              << " bytes, peak " << sound::Mastering::Peak(clip.samples) << "\n";
  }
  return 0;
}
