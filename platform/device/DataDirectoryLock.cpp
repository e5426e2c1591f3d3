#include "platform/device/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(const std::filesystem::path& directory,
                                                              std::string& error) {
  const std::filesystem::path file = directory / kFileName;
  // Close-on-exec: a program the game starts must not keep the folder locked after it.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot lock the data directory " + directory.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  int rc = 0;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int reason = errno;
    close(fd);
    error = reason == EWOULDBLOCK
                ? "another Velmora is using " + directory.string()
                : "cannot lock the data directory " + directory.string() + ": " + std::strerror(reason);
    return nullptr;
  }
  return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

// Closing the last descriptor releases the flock; the file stays, empty, for the next start.
DataDirectoryLock::~DataDirectoryLock() { close(fd_); }

}  // namespace platform
