/*
 * Joins level and message into one line and hands it, under a single mutex, either to the capture
 * vector or to stderr and the open log file.
 */
#include "platform/device/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace platform::Log {
namespace {

// Workers (ads, ping, audio) may log too, so the sinks are guarded.
std::mutex sinkMutex;
std::ofstream logFile;
std::vector<std::string>* capture = nullptr;

void Write(std::string_view level, std::string_view message) {
  std::string line;
  line.reserve(level.size() + 1 + message.size());
  line.append(level).append(" ").append(message);
  std::lock_guard lock(sinkMutex);
  // A capture replaces both sinks, so the log file gets nothing either while one is set.
  if (capture) {
    capture->push_back(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  if (logFile.is_open()) {
    logFile << line << '\n';
    logFile.flush();
  }
}

}  // namespace

void Info(std::string_view message) { Write("INFO", message); }
void Warning(std::string_view message) { Write("WARNING", message); }
void Error(std::string_view message) { Write("ERROR", message); }

bool OpenFile(const std::filesystem::path& path) {
  {
    // This lock must end before the Error call below, which takes the same non-recursive mutex
    // through Write.
    std::lock_guard lock(sinkMutex);
    if (logFile.is_open()) logFile.close();
    logFile.open(path, std::ios::app);
    if (logFile.is_open()) return true;
  }
  Error("cannot open log file " + path.string());
  return false;
}

void CloseFile() {
  std::lock_guard lock(sinkMutex);
  if (logFile.is_open()) logFile.close();
}

void SetCapture(std::vector<std::string>* lines) {
  std::lock_guard lock(sinkMutex);
  // Only the pointer is kept, so the vector must outlive its capture.
  capture = lines;
}

}  // namespace platform::Log
