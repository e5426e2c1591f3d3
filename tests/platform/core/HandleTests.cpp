/*
 * Covers the two ways code can meet an empty handle: the guard macros log an error and leave the
 * function, while dereferencing ends the process. A handle is empty when it was never given an
 * object, or once its object is gone, which takes a Destroy and then the end of a frame. The
 * dereferencing tests are built only when NDEBUG is not defined.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/ErrorMacros.h"

using platform::Engine;
using platform::LogCapture;
using platform::Object;
using platform::Ref;

namespace {

constexpr float kFrame = 1.0f / 50.0f;

// What a caller that can do without the object looks like.
int NameLength(Ref<Object> object) {
  // Returns -1 from this function when the handle is empty, so the next line can dereference it.
  VELMORA_FAIL_NULL_V_MSG(object, -1, "nothing to measure");
  return static_cast<int>(object->Name().size());
}

void Rename(Ref<Object> object, std::string name, int& renames) {
  VELMORA_FAIL_NULL_MSG(object, "nothing to rename");
  object->SetName(std::move(name));
  // Counts the calls that got past the guard.
  ++renames;
}

TEST(NullGuard, LogsWhereItGaveUpAndReturns) {
  Engine engine;
  Ref<Object> kept = &engine.CreateObject("kept");
  Ref<Object> gone = &engine.CreateObject("gone");
  gone->Destroy();
  engine.RunFrame(kFrame);

  LogCapture capture;
  int renames = 0;
  EXPECT_EQ(NameLength(kept), 4);
  Rename(kept, "renamed", renames);
  EXPECT_EQ(renames, 1);
  EXPECT_TRUE(capture.lines.empty());

  EXPECT_EQ(NameLength(gone), -1);
  Rename(gone, "never", renames);
  Rename(Ref<Object>(), "never", renames);
  EXPECT_EQ(renames, 1);
  // One line for each refused call, none for the two that succeeded.
  ASSERT_EQ(capture.lines.size(), 3u);
  EXPECT_TRUE(capture.lines[0].starts_with("ERROR "));
  // Names the expression, the reason and the place.
  EXPECT_NE(capture.lines[0].find("'object' is empty: nothing to measure"), std::string::npos);
  EXPECT_NE(capture.lines[1].find("nothing to rename"), std::string::npos);
  EXPECT_NE(capture.lines[1].find("HandleTests.cpp:"), std::string::npos);
}

#ifndef NDEBUG
using EmptyHandleDeathTest = ::testing::Test;

TEST_F(EmptyHandleDeathTest, ArrowAndStarStopOnAnEmptyHandle) {
  // In this style the child process runs the test again from its start up to the statement that
  // should die.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Ref<Object> empty;
  EXPECT_DEATH((void)empty->Name(), "empty handle dereferenced.*Object");
  EXPECT_DEATH((void)(*empty).Name(), "empty handle dereferenced");

  // A handle whose object was destroyed is just as empty.
  Engine engine;
  Ref<Object> destroyed = &engine.CreateObject("destroyed");
  destroyed->Destroy();
  engine.RunFrame(kFrame);
  EXPECT_DEATH((void)destroyed->Name(), "empty handle dereferenced");
  // Testing and Get() stay quiet.
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(destroyed.Get(), nullptr);
}
#endif

}  // namespace
