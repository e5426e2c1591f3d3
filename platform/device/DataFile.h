#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// What reading a file of the data folder gave: its bytes, or why not.
struct DataFileRead {
  std::optional<std::string> bytes;
  bool absent = false;  // there is no such file: no fault, nothing to say
  std::string error;    // otherwise, when there are no bytes: why, for the log

  explicit operator bool() const { return bytes.has_value(); }
};

// Reads a file the game itself keeps in the player's data folder. Anything
// else on the machine may have put something else there (a link to a
// device, a FIFO, a file of gigabytes), so only a regular file of at most
// `maxBytes` is read, and opening never waits for a writer.
DataFileRead ReadDataFile(const std::filesystem::path& file, size_t maxBytes);

// Whether `file` is a FIFO, a device or a socket (or a link to one): never
// something the game made, and reading it could block or never end.
bool IsSpecialFile(const std::filesystem::path& file);

}  // namespace platform
