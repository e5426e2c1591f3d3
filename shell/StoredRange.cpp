/*
 * Clamps a stored preference to the range its reader can use and logs the correction once per key
 * and value. Both public overloads go through one template, and a set shared by the whole process
 * remembers what has been reported.
 */
#include "shell/StoredRange.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "platform/device/Log.h"

namespace {

// Each key and value reported so far: a screen that redraws every time it is
// shown would otherwise repeat the same line.
bool FirstReport(std::string_view key, const std::string& value) {
  static std::mutex mutex;
  static std::set<std::pair<std::string, std::string>> reported;
  // The set is shared by all callers, so lookup and insertion happen under one lock.
  std::lock_guard lock(mutex);
  // The second member is true only when the pair was new, so one emplace both asks and records.
  return reported.emplace(std::string(key), value).second;
}

template <typename T>
std::string Text(T value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Needs lowest <= highest, as std::clamp does. A stored 1.5 for 0..1 gives 1 and one log line; a
// later 1.7 under the same key is a new pair and is logged too.
template <typename T>
T Hold(std::string_view key, T stored, T lowest, T highest) {
  const T held = std::clamp(stored, lowest, highest);
  if (held == stored) return held;
  if (FirstReport(key, Text(stored)))
    platform::Log::Error("preferences: stored '" + std::string(key) + "' = " + Text(stored) + " is outside " +
                         Text(lowest) + ".." + Text(highest) + "; using " + Text(held));
  return held;
}

}  // namespace

int32_t HeldInRange(std::string_view key, int32_t stored, int32_t lowest, int32_t highest) {
  return Hold(key, stored, lowest, highest);
}

float HeldInRange(std::string_view key, float stored, float lowest, float highest) {
  return Hold(key, stored, lowest, highest);
}
