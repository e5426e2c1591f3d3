#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` to `path` beside it first and then moves them in place, so
// the file is replaced whole or not at all: a crash mid-write leaves the old
// one. False with `why` said when it cannot.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& why);

}  // namespace platform
