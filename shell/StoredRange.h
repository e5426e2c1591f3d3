#pragma once

#include <cstdint>
#include <string_view>

// Values the menus read back from the preference store and can only use
// within a range. A value found outside it (an older build, a hand edit, a
// flipped bit) is brought into range where it is read, and the log names the
// key and the value once per launch, not at every read.
int32_t HeldInRange(std::string_view key, int32_t stored, int32_t lowest, int32_t highest);
float HeldInRange(std::string_view key, float stored, float lowest, float highest);
