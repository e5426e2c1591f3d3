// Writes the level files and the free-mode world into a content folder:
//   generate_levels CONTENT_DIR
// The output is committed; run this again after changing a generator, then
// read the diff. The same binary always writes the same files. A level whose
// route runs into something solid is a generator fault: the tool names every
// such level and writes nothing (exit status 1), so the committed levels stay
// as they were.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Levels.h"
#include "tools/common/ContentFile.h"

namespace {

constexpr const char* kTool = "generate_levels";

bool WriteMode(const std::filesystem::path& dir, const std::vector<Json>& levels) {
  // Levels beyond the new count would linger and still be loaded.
  if (std::filesystem::exists(dir))
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().extension() == ".json") std::filesystem::remove(entry.path());
  for (size_t i = 0; i < levels.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%02zu.json", i);
    if (!WriteContentFile(dir / name, ContentText(levels[i]), kTool)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::filesystem::path> content = ContentDirArgument(argc, argv, kTool);
  if (!content) return 2;
  std::vector<std::string> conflicts;
  const std::vector<Json> city = CityLevels(conflicts);
  const std::vector<Json> port = PortLevels(conflicts);
  if (!conflicts.empty()) {
    for (const std::string& conflict : conflicts) std::fprintf(stderr, "%s: %s\n", kTool, conflict.c_str());
    std::fprintf(stderr, "%s: %zu route conflicts; nothing written\n", kTool, conflicts.size());
    return 1;
  }
  if (!WriteMode(*content / "levels" / "city", city)) return 1;
  if (!WriteMode(*content / "levels" / "port", port)) return 1;
  if (!WriteContentFile(*content / "freemode.json", ContentText(FreeModeWorld()), kTool)) return 1;
  return 0;
}
