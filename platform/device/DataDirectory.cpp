#include "platform/device/DataDirectory.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace fs = std::filesystem;

fs::path ResolveDataDirectory(const std::string& flagValue) {
  if (!flagValue.empty()) return flagValue;
#ifdef __EMSCRIPTEN__
  // Mounted and filled from IndexedDB by the page before the game starts.
  return "/data";
#endif
  if (const char* env = std::getenv("VELMORA_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "velmora";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "velmora";
  return fs::current_path() / "velmora-data";
}

void DataWritten() {
#ifdef __EMSCRIPTEN__
  // The page's copier (web/shell.js) runs on the main thread, where the file
  // system is; outside a page (node) there is none and nothing to copy.
  MAIN_THREAD_ASYNC_EM_ASM({
    if (Module["velmoraDataWritten"]) Module["velmoraDataWritten"]();
  });
#endif
}

bool PrepareDataDirectory(const fs::path& directory, std::string& error) {
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec || !fs::is_directory(directory)) {
    error = "cannot create the data directory " + directory.string() +
            (ec ? ": " + ec.message() : ": a file of that name is in the way");
    return false;
  }
  // Permissions alone do not tell (read-only mounts, ACLs): try a real write.
  const fs::path probe = directory / ".write-test";
  {
    std::ofstream out(probe, std::ios::trunc);
    out << "ok";
    if (!out.good()) {
      error = "cannot write to the data directory " + directory.string();
      return false;
    }
  }
  fs::remove(probe, ec);
  return true;
}

}  // namespace platform
