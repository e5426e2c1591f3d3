/*
 * Checks that a data directory has one lock holder at a time, that the lock goes when its owner
 * object is destroyed, and that a refusal returns null with an error naming the directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/device/DataDirectoryLock.h"
#include "support/RunProcess.h"

using platform::DataDirectoryLock;

// flock belongs to the open file, so a second Acquire in one process meets
// the first just as another process would.
TEST(DataDirectoryLock, IsHeldByOneOwnerAtATimeAndFreedWithIt) {
  TempDir data;
  std::string error;
  std::unique_ptr<DataDirectoryLock> first = DataDirectoryLock::Acquire(data.path, error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data.path) / DataDirectoryLock::kFileName));

  std::unique_ptr<DataDirectoryLock> second = DataDirectoryLock::Acquire(data.path, error);
  EXPECT_FALSE(second);
  EXPECT_EQ(error, "another Velmora is using " + data.path);

  // Destroying the owner is the release. The old message is cleared so that a failure below would
  // not print it.
  first.reset();
  error.clear();
  EXPECT_TRUE(DataDirectoryLock::Acquire(data.path, error)) << error;
}

TEST(DataDirectoryLock, AFolderThatCannotHoldTheLockFileSaysSo) {
  TempDir data;
  std::string error;
  // The folder was never created, and Acquire must report that instead of making it.
  EXPECT_FALSE(DataDirectoryLock::Acquire(std::filesystem::path(data.path) / "missing", error));
  EXPECT_NE(error.find("cannot lock the data directory"), std::string::npos) << error;
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}
