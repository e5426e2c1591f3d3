#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What every content generator does around its own work: take the content
// folder from the command line and write files into it.

// The content folder of `TOOL CONTENT_DIR`; prints the usage line to stderr
// and returns nothing when the arguments are anything else.
std::optional<std::filesystem::path> ContentDirArgument(int argc, char** argv, const char* tool);

// Writes `text` to `path` byte for byte, creating its folders. Returns false
// and prints which file could not be written (prefixed with `tool`).
bool WriteContentFile(const std::filesystem::path& path, const std::string& text, const char* tool);
