// Writes the level files and the free-mode world into a content folder:
//   generate_levels CONTENT_DIR
// The output is committed; run this again after changing a generator, then
// read the diff. The same binary always writes the same files.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Levels.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const Json& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << ContentText(content);
  if (!out) {
    std::fprintf(stderr, "generate_levels: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool WriteMode(const std::filesystem::path& dir, const std::vector<Json>& levels) {
  // Levels beyond the new count would linger and still be loaded.
  if (std::filesystem::exists(dir))
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().extension() == ".json") std::filesystem::remove(entry.path());
  for (size_t i = 0; i < levels.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%02zu.json", i);
    if (!WriteFile(dir / name, levels[i])) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: generate_levels CONTENT_DIR\n");
    return 2;
  }
  const std::filesystem::path content = argv[1];
  if (!WriteMode(content / "levels" / "city", CityLevels())) return 1;
  if (!WriteMode(content / "levels" / "port", PortLevels())) return 1;
  if (!WriteFile(content / "freemode.json", FreeModeWorld())) return 1;
  return 0;
}
