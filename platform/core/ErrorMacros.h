#pragma once

#include <string>

#include "platform/device/Log.h"

// Guards for places where a missing object can be survived: the caller logs
// where it gave up and returns, instead of dereferencing nothing. Places that
// cannot go on without the object dereference the handle, which asserts in
// debug builds (Ref<T>::operator->).
//
//   VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store");
//   VELMORA_FAIL_NULL_V_MSG(camera, 0.0f, "no camera to measure from");
//
// `ptr` is anything that tests as a pointer (raw pointer or Ref). The error
// line names the expression, the message, and the file and line.

namespace platform::detail {
inline void LogNullFailure(const char* expression, const char* message, const char* file, int line) {
  Log::Error(std::string(file) + ":" + std::to_string(line) + ": '" + expression + "' is empty: " + message);
}
}  // namespace platform::detail

#define VELMORA_FAIL_NULL_MSG(ptr, msg)                                  \
  do {                                                                   \
    if (!(ptr)) {                                                        \
      ::platform::detail::LogNullFailure(#ptr, msg, __FILE__, __LINE__); \
      return;                                                            \
    }                                                                    \
  } while (false)

#define VELMORA_FAIL_NULL_V_MSG(ptr, value, msg)                         \
  do {                                                                   \
    if (!(ptr)) {                                                        \
      ::platform::detail::LogNullFailure(#ptr, msg, __FILE__, __LINE__); \
      return value;                                                      \
    }                                                                    \
  } while (false)
