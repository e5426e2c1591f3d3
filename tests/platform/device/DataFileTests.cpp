// Files of the data folder are read only when they are regular files within
// their bound; anything else there is refused at once, without blocking.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/device/DataFile.h"
#include "support/RunProcess.h"

namespace {

namespace fs = std::filesystem;

// Each row builds one kind of entry under the same name and reads it with a bound of 64 bytes. A
// row either gives the bytes expected back or a part of the error.
TEST(DataFile, OnlyARegularFileWithinItsBoundIsRead) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    // An empty string is not nullptr: an empty file is a successful read of no bytes.
    const char* bytes;  // nullptr: refused
    const char* error;  // a part of why, when refused
  };
  const std::vector<Case> cases = {
      {"a small file", [](const fs::path& f) { std::ofstream(f) << "hello"; }, "hello", nullptr},
      {"an empty file", [](const fs::path& f) { std::ofstream{f}; }, "", nullptr},
      {"exactly the bound", [](const fs::path& f) { std::ofstream(f) << std::string(64, 'x'); },
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", nullptr},
      {"one byte past it", [](const fs::path& f) { std::ofstream(f) << std::string(65, 'x'); }, nullptr,
       "65 bytes, more than the 64 bytes"},
      {"none there", [](const fs::path&) {}, nullptr, "absent"},
      {"a FIFO (would block a plain open)", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
       nullptr, "not a regular file"},
      {"a link to /dev/zero (never ends)", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       nullptr, "not a regular file"},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, nullptr, "not a regular file"},
      {"a link to a regular file",
       [](const fs::path& f) {
         // The real file lies beside the link in the same temporary folder. A link is judged by
         // what it points to, so this one is read while the one to /dev/zero is refused.
         std::ofstream(f.string() + ".real") << "via";
         fs::create_symlink(f.string() + ".real", f);
       },
       "via", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each row, because mkfifo and create_symlink fail when the name is already
    // taken.
    TempDir dir;
    const fs::path file = fs::path(dir.path) / "kept";
    c.make(file);
    const platform::DataFileRead read = platform::ReadDataFile(file, 64);
    if (c.bytes) {
      // This has to stop the test on failure, as the next line dereferences the bytes.
      ASSERT_TRUE(read) << read.error;
      EXPECT_EQ(*read.bytes, c.bytes);
    } else {
      EXPECT_FALSE(read);
      EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
      // Only the row with nothing there may set absent. A refused FIFO or folder exists, and
      // callers can tell the two apart.
      EXPECT_EQ(read.absent, std::string(c.error) == "absent");
    }
  }
}

}  // namespace
