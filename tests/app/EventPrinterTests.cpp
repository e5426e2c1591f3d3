/*
 * Checks that an EventPrinter writes the same bytes for an event whether its details are given
 * plainly or as a JSON object. A shared table holds both forms of each event. The first test emits
 * both forms and compares the printed lines and what a listener receives; the second compares the
 * plain form's line with the JSON library's own dump. Output passes through a temporary file that
 * is emptied by reading, so each emit is read back before the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/EventPrinter.h"
#include "platform/core/Engine.h"
#include "shell/GameEvents.h"

namespace {

// The lines a printer writes, read back from a temporary file.
class PrintedLines {
 public:
  PrintedLines() : file_(std::tmpfile()) {}
  ~PrintedLines() {
    if (file_) std::fclose(file_);
  }
  std::FILE* file() { return file_; }
  std::string Read() {
    std::fflush(file_);
    std::string text;
    std::rewind(file_);
    // An int keeps EOF apart from a 0xFF byte, which a char could confuse with it.
    for (int c; (c = std::fgetc(file_)) != EOF;) text.push_back(static_cast<char>(c));
    // Truncating does not move the stream's position; without this rewind the next line would land
    // at the old offset, behind a gap of zero bytes.
    std::rewind(file_);
    [[maybe_unused]] const int cleared = ftruncate(fileno(file_), 0);
    return text;
  }

 private:
  std::FILE* file_;
};

// An event told with plain details prints the very line the same details as
// a JSON object print, and object-form listeners see that object.
struct Case {
  const char* name;
  const char* event;
  void (*plain)();
  nlohmann::json object;
};

const Case kCases[] = {
    {"no details", "MissionComplete", [] { GameEvents::Emit("MissionComplete"); }, nlohmann::json::object()},
    {"whole numbers",
     "Stars",
     [] {
       // -9007199254740993 is -(2^53 + 1), which a double would round to ...992, and the uint64_t
       // maximum overflows int64_t, so a detour through either type shows in the output.
       GameEvents::Emit("Stars", {{"stars", 3},
                                  {"best", int64_t{-9007199254740993}},
                                  {"min", std::numeric_limits<int32_t>::min()},
                                  {"big", std::numeric_limits<uint64_t>::max()},
                                  {"size", size_t{7}}});
     },
     {{"stars", 3},
      {"best", int64_t{-9007199254740993}},
      {"min", std::numeric_limits<int32_t>::min()},
      {"big", std::numeric_limits<uint64_t>::max()},
      {"size", size_t{7}}}},
    {"reals",
     "Reals",
     [] {
       // Widened to double, 0.1f prints as 0.10000000149011612, not 0.1; 3.0 and -0.0 must keep
       // their fraction and sign.
       GameEvents::Emit("Reals", {{"tenth", 0.1},
                                  {"float", 0.1f},
                                  {"tiny", 1e-7},
                                  {"huge", 1e21},
                                  {"three", 3.0},
                                  {"negativeZero", -0.0},
                                  {"third", 1.0 / 3.0}});
     },
     {{"tenth", 0.1},
      {"float", 0.1f},
      {"tiny", 1e-7},
      {"huge", 1e21},
      {"three", 3.0},
      {"negativeZero", -0.0},
      {"third", 1.0 / 3.0}}},
    {"truths and texts",
     "KeysCard",
     [] {
       const std::string owned = "Straße \"7\"\\\n\t\x01\x7f end";
       GameEvents::Emit("KeysCard", {{"shown", true},
                                     {"hidden", false},
                                     {"text", owned},
                                     {"view", std::string_view("Ünïcødé")},
                                     {"empty", ""}});
     },
     {{"shown", true},
      {"hidden", false},
      {"text", "Straße \"7\"\\\n\t\x01\x7f end"},
      {"view", "Ünïcødé"},
      {"empty", ""}}},
    {"the line's own keys among the details, a detail's value standing",
     "Own",
     [] {
       GameEvents::Emit("Own", {{"zeta", 1}, {"t", "detail"}, {"alpha", 2}, {"event", "x"}, {"frame", 5}});
     },
     {{"zeta", 1}, {"t", "detail"}, {"alpha", 2}, {"event", "x"}, {"frame", 5}}},
    {"two details of one name: the first stands",
     "Twice",
     [] {
       GameEvents::Emit("Twice", {{"key", 1}, {"other", 2}, {"key", 3}});
     },
     {{"key", 1}, {"other", 2}, {"key", 3}}},
};

TEST(EventPrinter, PlainDetailsPrintTheLineTheirJsonObjectPrints) {
  platform::Engine engine;
  engine.time.frameCount = 42;
  engine.time.time = 1.25;
  PrintedLines lines;
  // Declared after the file's owner, so it is destroyed before the file closes.
  EventPrinter printer(engine, lines.file());
  nlohmann::json seen;
  const int listener =
      GameEvents::AddListener([&](std::string_view, const nlohmann::json& fields) { seen = fields; });
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    c.plain();
    // Compared as text because JSON equality takes 3 and 3.0 as equal.
    EXPECT_EQ(seen.dump(), c.object.dump());  // the same kinds of number, too
    const std::string plain = lines.Read();
    GameEvents::Emit(c.event, c.object);
    EXPECT_EQ(plain, lines.Read());
  }
  // The listener holds a reference to a local, so it must go before the test returns.
  GameEvents::RemoveListener(listener);
}

TEST(EventPrinter, WritesTheBytesTheJsonLibraryWrites) {
  platform::Engine engine;
  engine.time.frameCount = 7;
  // The sum is 0.30000000000000004 as a double, so a time printed with fewer than 17 digits fails.
  engine.time.time = 0.1 + 0.2;
  PrintedLines lines;
  EventPrinter printer(engine, lines.file());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    c.plain();
    // The whole line as the library writes an object: the details, and the
    // line's own keys where no detail of that name is.
    nlohmann::json expected = c.object;
    // emplace leaves an existing key alone: in the "Own" case event stays "x", frame 5 and t
    // "detail".
    expected.emplace("event", c.event);
    expected.emplace("frame", 7);
    expected.emplace("t", 0.1 + 0.2);
    EXPECT_EQ(lines.Read(), expected.dump() + "\n");
  }
}

}  // namespace
