/*
 * Loads a whole file into memory under a size cap, refusing what is not a regular file. The checks
 * run on the descriptor already open, so they describe the very file that is then read, even if
 * the path is repointed meanwhile. Each early return leaves bytes unset and says why in error,
 * while Descriptor closes the handle on every way out.
 */
#include "platform/device/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

std::string SizeText(size_t bytes) { return std::to_string(bytes) + " bytes"; }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

DataFileRead ReadDataFile(const std::filesystem::path& file, size_t maxBytes) {
  DataFileRead result;
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
  Descriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) {
    if (errno == ENOENT) {
      result.absent = true;
      result.error = "absent";
    } else {
      result.error = std::string("cannot be opened: ") + std::strerror(errno);
    }
    return result;
  }
  struct stat info {};
  if (fstat(fd.Get(), &info) != 0) {
    result.error = std::string("cannot be examined: ") + std::strerror(errno);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = "not a regular file";
    return result;
  }
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
    result.error = SizeText(static_cast<size_t>(info.st_size)) + ", more than the " + SizeText(maxBytes) +
                   " it may hold";
    return result;
  }
  // The size can change under us: read at most one byte past the limit to tell.
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      // A buffer longer than the limit is full, which already proves the file too large.
      if (bytes.size() > maxBytes) break;
      // Room is needed even at the expected end, since a zero-length read returns 0 and would pass
      // for end of file. With 100 bytes read and a limit of 1000, the buffer grows to min(1001,
      // 4296) = 1001, and the next read tells whether more follows.
      bytes.resize(std::min(maxBytes + 1, bytes.size() * 2 + 4096));
    }
    const ssize_t n = read(fd.Get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = std::string("cannot be read: ") + std::strerror(errno);
      return result;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > maxBytes) {
    result.error = "more than the " + SizeText(maxBytes) + " it may hold";
    return result;
  }
  // Cuts the zero-filled tail left by the growth above, or by a file that shrank.
  bytes.resize(got);
  result.bytes = std::move(bytes);
  return result;
}

bool IsSpecialFile(const std::filesystem::path& file) {
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return false;  // absent, or a dangling link
  return S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISSOCK(info.st_mode);
}

}  // namespace platform
