/*
 * Fills a sibling file with the .part suffix, closes it, renames it over the target, and only then
 * reports the write through DataWritten.
 */
#include "platform/device/AtomicFile.h"

#include <fstream>
#include <system_error>

#include "platform/device/DataDirectory.h"

namespace platform {

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& why) {
  std::filesystem::path temporary = path;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
      why = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    why = "cannot replace " + path.string() + ": " + error.message();
    // This call overwrites error, so the message is built first; whether the removal worked is
    // ignored.
    std::filesystem::remove(temporary, error);
    return false;
  }
  DataWritten();
  return true;
}

}  // namespace platform
