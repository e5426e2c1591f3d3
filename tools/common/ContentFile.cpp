/*
 * Argument check and file output for the generators, both reporting failures on stderr under the
 * tool's name and leaving the exit to the caller.
 */
#include "tools/common/ContentFile.h"

#include <cstdio>
#include <fstream>
#include <system_error>

std::optional<std::filesystem::path> ContentDirArgument(int argc, char** argv, const char* tool) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CONTENT_DIR\n", tool);
    return std::nullopt;
  }
  return std::filesystem::path(argv[1]);
}

bool WriteContentFile(const std::filesystem::path& path, const std::string& text, const char* tool) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  // Closing first flushes the text, so a failed open, write or flush all show here.
  if (error || !out) {
    std::fprintf(stderr, "%s: cannot write %s\n", tool, path.c_str());
    return false;
  }
  return true;
}
