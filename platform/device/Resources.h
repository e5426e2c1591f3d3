#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Data assets by name, read from the content/ folder only. A name is a relative
// path with '/' separators ("levels/city/00.json"); absolute paths, ".."
// components and anything that resolves outside content/ (a symbolic link,
// say) are refused with an error, never read.
namespace Resources {

// The content folder: VELMORA_CONTENT_DIR if set, else the one the build
// was configured with. Tests and the app may point it elsewhere.
void SetRoot(const std::filesystem::path& root);
const std::filesystem::path& Root();

struct ReadResult {
  std::optional<std::string> text;  // the file's bytes, when it could be read
  std::string error;                // why not, naming the resource
  explicit operator bool() const { return text.has_value(); }
};

ReadResult ReadText(std::string_view name);

// Whether a readable file of that name is inside content/.
bool Exists(std::string_view name);

// The file a name stands for, or an error; the file need not exist.
struct PathResult {
  std::optional<std::filesystem::path> path;
  std::string error;
};
PathResult Resolve(std::string_view name);

}  // namespace Resources
}  // namespace platform
