#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The calendar time, for what depends on the date (daily prizes). Reads the
// system clock, unless a run set it (`--now`, tests): then it reads the time
// it was set to plus the real time that has passed on the frame clock since,
// so a headless run stays the same every time.
class WallClock {
 public:
  // From `realtimeNow` (seconds on the frame clock) on, the clock reads `utcSeconds`.
  void Set(int64_t utcSeconds, double realtimeNow);
  bool IsSet() const { return set_; }
  // Whole seconds since 1970-01-01T00:00:00Z.
  int64_t NowUtcSeconds(double realtimeNow) const;

 private:
  bool set_ = false;
  int64_t setTo_ = 0;
  double setAt_ = 0.0;
};

// "2027-01-01T10:00:00Z" (or "+00:00"; fractions of a second ignored) as
// seconds since 1970; empty for anything else, including other offsets.
std::optional<int64_t> ParseUtcTime(std::string_view text);
// The other way round, "YYYY-MM-DDTHH:MM:SSZ".
std::string FormatUtcTime(int64_t utcSeconds);

}  // namespace platform
