#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// Keeps a second copy of the game off a data folder: two processes over one
// preference store would each write from their own cached balance, and the
// last writer would silently undo the other's progress. The lock is an
// exclusive flock on velmora.lock in the folder, so it goes with the process
// however that ends, SIGKILL included.
class DataDirectoryLock {
 public:
  // Takes the lock, or returns null with a message for the player in `error`:
  // "another Velmora is using DIR" when another process holds it.
  static std::unique_ptr<DataDirectoryLock> Acquire(const std::filesystem::path& directory,
                                                    std::string& error);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  static constexpr const char* kFileName = "velmora.lock";

 private:
  explicit DataDirectoryLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace platform
