#pragma once

// The few C++20 library pieces that the browser build's standard library
// (Emscripten's libc++ 13) lacks, wrapped once so the rest of the code reads
// the same on both builds: coroutines still under <experimental/coroutine>,
// no floating-point from_chars/to_chars, no std::bit_cast, no
// ostringstream::view. With a complete library each one is the std original.

#include <charconv>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace platform::coro
#endif

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define VELMORA_FLOAT_CHARCONV_FALLBACK 1
#endif

namespace platform::compat {

namespace detail {

// The stand-ins, built on strtod and snprintf (the "C" locale, which is the
// only one the game runs in). Defined everywhere so the desktop's tests
// hold them to the real ones.
inline std::from_chars_result StrtodFromChars(const char* first, const char* last, double& value,
                                              std::chars_format format) {
  // strtod accepts more than from_chars (blanks, '+', hex, "0x"): keep only
  // digits, one '-', a point and, unless fixed, an exponent; or inf/nan.
  const char* p = first;
  if (p != last && *p == '-') ++p;
  bool digits = false;
  const char* q = p;
  while (q != last && (std::isdigit(static_cast<unsigned char>(*q)) || *q == '.')) {
    digits |= *q != '.';
    ++q;
  }
  const auto startsWith = [&](const char* word) {
    for (size_t i = 0; word[i]; ++i)
      if (p + i == last || std::tolower(static_cast<unsigned char>(p[i])) != word[i]) return false;
    return true;
  };
  const bool word = !digits && (startsWith("inf") || startsWith("nan"));
  if (!digits && !word) return {first, std::errc::invalid_argument};
  // Neither hex ("0x1") nor, in the fixed format, an exponent.
  if (!word && (format == std::chars_format::fixed || (q != last && (*q == 'x' || *q == 'X')))) last = q;
  const std::string text(first, last);
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  const char* stop = first + (end - text.c_str());
  if (stop == first) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

inline std::to_chars_result ShortestFloatChars(char* first, char* last, float value) {
  char text[48];
  int length = 0;
  for (int digits = 1; digits <= 9; ++digits) {
    length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value || std::isnan(value)) break;
  }
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, std::errc()};
}

}  // namespace detail

// std::from_chars for a double: no leading '+' or blanks, the whole grammar
// of the standard's general (or fixed) format, out of range on overflow and
// underflow alike.
inline std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                        std::chars_format format = std::chars_format::general) {
#ifndef VELMORA_FLOAT_CHARCONV_FALLBACK
  return std::from_chars(first, last, value, format);
#else
  return detail::StrtodFromChars(first, last, value, format);
#endif
}

// The shortest text that reads back as the same float, as std::to_chars
// writes it (the stand-in may pick the other of the fixed and exponent forms).
inline std::to_chars_result ToChars(char* first, char* last, float value) {
#ifndef VELMORA_FLOAT_CHARCONV_FALLBACK
  return std::to_chars(first, last, value);
#else
  return detail::ShortestFloatChars(first, last, value);
#endif
}

// std::bit_cast.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) To BitCast(const From& from) {
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// What an ostringstream holds so far: a view where the library offers one,
// else a copy.
#if !defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 17000
inline std::string_view StreamView(const std::ostringstream& out) { return out.view(); }
#else
inline std::string StreamView(const std::ostringstream& out) { return out.str(); }
#endif

}  // namespace platform::compat
