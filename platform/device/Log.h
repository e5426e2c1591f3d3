#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Plain and error logs. Lines go to stderr and, once a file is opened, to the
// log file in the data directory. Tests can capture lines instead of printing.
namespace Log {

void Info(std::string_view message);
// Something the game works around on its own (a script step it skips).
void Warning(std::string_view message);
void Error(std::string_view message);

// Appends every later line to `path` (created if absent). Returns false and logs
// an error when the file cannot be opened; logging to stderr goes on.
bool OpenFile(const std::filesystem::path& path);
void CloseFile();

// While a capture is set, lines are appended to it ("INFO ..."/"WARNING ..."/"ERROR ...")
// and not printed to stderr. Pass nullptr to stop capturing.
void SetCapture(std::vector<std::string>* lines);

}  // namespace Log

// Captures log lines for the lifetime of the guard (tests).
class LogCapture {
 public:
  LogCapture() { Log::SetCapture(&lines); }
  ~LogCapture() { Log::SetCapture(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view text) const {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> lines;
};

}  // namespace platform
