/*
 * Turns a resource name into a path in two passes, first on the text of the name and then on the
 * real location once links are followed. ReadText and Exists both go through Resolve, so they
 * refuse the same names. The root is one process-wide path without a lock, so it must not be
 * changed while another thread resolves names.
 */
#include "platform/device/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform::Resources {
namespace {

namespace fs = std::filesystem;

fs::path& RootStorage() {
  // Initialised on first use, so the environment is read once; after that only SetRoot changes the
  // folder.
  static fs::path root = [] {
    if (const char* env = std::getenv("VELMORA_CONTENT_DIR"); env && *env) return fs::path(env);
    return fs::path(VELMORA_DEFAULT_CONTENT_DIR);
  }();
  return root;
}

std::string Quoted(std::string_view name) { return "resource '" + std::string(name) + "'"; }

}  // namespace

void SetRoot(const fs::path& root) { RootStorage() = root; }
const fs::path& Root() { return RootStorage(); }

PathResult Resolve(std::string_view name) {
  if (name.empty()) return {std::nullopt, "empty resource name"};
  if (name.find('\0') != std::string_view::npos)
    return {std::nullopt, Quoted("(contains NUL)") + " has an invalid name"};
  const fs::path relative(name);
  if (relative.is_absolute() || relative.has_root_name() || name.front() == '/' || name.front() == '\\')
    return {std::nullopt, Quoted(name) + " is an absolute path; names are relative to content/"};
  // Whole components are compared, so "a..b.json" passes while "levels/../x" is refused.
  for (const fs::path& part : relative)
    if (part == "..") return {std::nullopt, Quoted(name) + " leaves content/ ('..' is not allowed)"};

  // Symbolic links inside content/ could still point out of it: compare the
  // real locations.
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(Root(), ec);
  if (ec) return {std::nullopt, "content folder " + Root().string() + " is not readable"};
  // The weak form accepts a path whose last parts do not exist, which lets a missing file still
  // resolve.
  const fs::path full = fs::weakly_canonical(root / relative, ec);
  if (ec) return {std::nullopt, Quoted(name) + " cannot be resolved: " + ec.message()};
  // The full path must begin with every component of the root. With root /srv/content, the path
  // /srv/content2/a differs at the last root component and is refused, though a plain string
  // prefix test would accept it.
  auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  if (rootEnd != root.end()) return {std::nullopt, Quoted(name) + " resolves outside content/"};
  return {full, {}};
}

ReadResult ReadText(std::string_view name) {
  PathResult resolved = Resolve(name);
  if (!resolved.path) return {std::nullopt, resolved.error};
  std::error_code ec;
  if (!fs::is_regular_file(*resolved.path, ec))
    return {std::nullopt, Quoted(name) + " not found in " + Root().string()};
  std::ifstream in(*resolved.path, std::ios::binary);
  if (!in) return {std::nullopt, Quoted(name) + " cannot be opened"};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return {std::nullopt, Quoted(name) + " could not be read"};
  return {bytes.str(), {}};
}

bool Exists(std::string_view name) {
  PathResult resolved = Resolve(name);
  std::error_code ec;
  return resolved.path && fs::is_regular_file(*resolved.path, ec);
}

}  // namespace platform::Resources
