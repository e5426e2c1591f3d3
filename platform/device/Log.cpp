/*
 * Builds each line as level, space and message, and sends it to the capture list if one is set,
 * otherwise to stderr and the open log file. One mutex is held for the whole line, so lines from
 * different threads do not mix.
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
// Not owned: the list must outlive its use here, until SetCapture is given another or null.
std::vector<std::string>* capture = nullptr;

// Written in pieces, not joined first: a line logged mid-drive allocates nothing.
void Write(std::string_view level, std::string_view message) {
  std::lock_guard lock(sinkMutex);
  if (capture) {
    std::string line;
    line.reserve(level.size() + 1 + message.size());
    capture->push_back(line.append(level).append(" ").append(message));
    return;
  }
  // A string_view need not end in a null, so the lengths are passed as precisions.
  std::fprintf(stderr, "%.*s %.*s\n", static_cast<int>(level.size()), level.data(),
               static_cast<int>(message.size()), message.data());
  if (logFile.is_open()) {
    logFile << level << ' ' << message << '\n';
    logFile.flush();
  }
}

}  // namespace

void Info(std::string_view message) { Write("INFO", message); }
void Warning(std::string_view message) { Write("WARNING", message); }
void Error(std::string_view message) { Write("ERROR", message); }

bool OpenFile(const std::filesystem::path& path) {
  {
    std::lock_guard lock(sinkMutex);
    if (logFile.is_open()) logFile.close();
    logFile.open(path, std::ios::app);
    if (logFile.is_open()) return true;
  }
  // Called after the lock is released, because Write takes the same non-recursive mutex.
  Error("cannot open log file " + path.string());
  return false;
}

void CloseFile() {
  std::lock_guard lock(sinkMutex);
  if (logFile.is_open()) logFile.close();
}

void SetCapture(std::vector<std::string>* lines) {
  std::lock_guard lock(sinkMutex);
  capture = lines;
}

}  // namespace platform::Log
