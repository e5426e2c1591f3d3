// Writes every sound of the game as content/sounds/<name>.wav:
//   generate_sounds [OUTPUT_FOLDER]   (default: content/sounds)
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/frontend/WavFile.h"
#include "tools/generate_sounds/SoundRecipes.h"

int main(int argc, char** argv) {
  // Without an argument the folder is relative to the working directory.
  const std::filesystem::path folder = argc > 1 ? argv[1] : "content/sounds";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A folder that already exists is not an error here.
  if (ec) {
    std::fprintf(stderr, "generate_sounds: cannot create %s: %s\n", folder.string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  for (const SynthSound& sound : SynthesiseAllSounds()) {
    const std::filesystem::path file = folder / (sound.name + ".wav");
    std::string error;
    // The first failure ends the run; files written before it stay.
    if (!platform::WriteWav(file, sound.samples, sound.sampleRate, error)) {
      std::fprintf(stderr, "generate_sounds: %s\n", error.c_str());
      return 1;
    }
    // The size is a 44-byte header plus two bytes a sample: the 4 s music loop has 88200 samples,
    // so 176444 bytes.
    std::printf("%s: %.2f s, %zu bytes\n", file.string().c_str(),
                static_cast<double>(sound.samples.size()) / sound.sampleRate, 44 + sound.samples.size() * 2);
  }
  return 0;
}
