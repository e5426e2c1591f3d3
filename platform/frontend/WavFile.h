#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The bytes of a 16-bit PCM mono RIFF/WAVE file holding `samples` (-1..1;
// anything beyond is clipped) at `sampleRate` samples per second.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

// Writes EncodeWav's bytes to `file`; false with the reason in `error`.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate,
              std::string& error);

}  // namespace platform
