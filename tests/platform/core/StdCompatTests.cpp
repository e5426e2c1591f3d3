// The browser build's stand-ins for the library pieces its libc++ lacks,
// held to the real ones of the desktop's library.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/StdCompat.h"

namespace platform::compat {
namespace {

// The expected side comes from the desktop library at run time, so a new text needs only a row in
// the table and no hand-written result.
TEST(StdCompat, TheDoubleReaderAgreesWithFromChars) {
  const std::vector<std::string> texts = {
      "0",
      "-0",
      "1",
      "0.8",
      "-12.5",
      ".5",
      "5.",
      "1e5",
      "1E-3",
      "2.5e+2",
      "1e",
      "1e+",
      "12abc",
      "0x10",
      "+1",
      " 1",
      "",
      "-",
      ".",
      "abc",
      "inf",
      "-INF",
      "Infinity",
      "nan",
      "1e999",
      "-1e999",
      "1e-999",
      "3.4028234663852886e38",
      "0.1234567890123456789",
      "7.",
  };
  // The format decides how far a read goes. For "1e5" the general format consumes all three
  // characters and gives 100000, while fixed stops after the "1" and leaves the end pointer at
  // offset 1.
  for (const std::chars_format format : {std::chars_format::general, std::chars_format::fixed}) {
    for (const std::string& text : texts) {
      const char* first = text.data();
      const char* last = text.data() + text.size();
      // Both start from 42, a value no row spells, so a reader that writes on failure is caught
      // below.
      double expected = 42.0, got = 42.0;
      const std::from_chars_result want = std::from_chars(first, last, expected, format);
      const std::from_chars_result have = detail::StrtodFromChars(first, last, got, format);
      const std::string what =
          "'" + text + "' (" + (format == std::chars_format::fixed ? "fixed" : "general") + ")";
      EXPECT_EQ(have.ec, want.ec) << what;
      // The end pointer is compared on success and on out_of_range, as with "1e999", but left out
      // when nothing could be parsed.
      if (want.ec != std::errc::invalid_argument) {
        EXPECT_EQ(have.ptr - first, want.ptr - first) << what;
      }
      // NaN compares unequal to itself, so it is kept out of this check and gets its own.
      if (want.ec == std::errc() && !std::isnan(expected)) {
        EXPECT_EQ(got, expected) << what;
      }
      if (want.ec == std::errc() && std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << what;
      }
      if (want.ec != std::errc()) {
        EXPECT_EQ(got, 42.0) << what << ": a failed read leaves the value";
      }
    }
  }
}

TEST(StdCompat, TheFloatWriterIsShortestAndReadsBackExactly) {
  // Besides ordinary values the table holds both zeros, the smallest normal float, a denormal and
  // the largest finite float, where digits or signs are easily lost.
  const float values[] = {0.0f,   -0.0f,         0.8f,  1.0f / 3.0f, 100.0f, 1e10f, 1.17549435e-38f,
                          1e-45f, 3.4028235e38f, -2.5f, 123456.79f,  0.1f};
  for (const float value : values) {
    char want[64], have[64];
    const auto w = std::to_chars(want, want + sizeof want, value);
    const auto h = detail::ShortestFloatChars(have, have + sizeof have, value);
    ASSERT_EQ(h.ec, std::errc()) << value;
    const std::string shortest(want, w.ptr), mine(have, h.ptr);
    EXPECT_EQ(std::strtof(mine.c_str(), nullptr), value) << mine;
    // -0.0f == 0.0f holds, so the comparison above would accept a lost minus sign.
    EXPECT_EQ(std::signbit(std::strtof(mine.c_str(), nullptr)), std::signbit(value)) << mine;
    // As few significant digits as the shortest form: at most its length,
    // give or take the exponent's spelling.
    EXPECT_LE(mine.size(), shortest.size() + 3) << mine << " vs " << shortest;
  }
  // Two characters cannot hold the three digits 0.125 needs, so the writer must report the lack of
  // room.
  char tiny[2];
  EXPECT_EQ(detail::ShortestFloatChars(tiny, tiny + sizeof tiny, 0.125f).ec, std::errc::value_too_large);
}

TEST(StdCompat, BitCastKeepsEveryBit) {
  EXPECT_EQ(BitCast<uint32_t>(1.0f), 0x3f800000u);
  EXPECT_EQ(BitCast<uint32_t>(-0.0f), 0x80000000u);
  EXPECT_EQ(BitCast<float>(0x00000001u), std::numeric_limits<float>::denorm_min());
}

}  // namespace
}  // namespace platform::compat
