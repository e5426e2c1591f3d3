#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The languages of the fixed interface texts: the column order of the
// localisation table and the entry order of the language dropdown.
enum class Languages : int32_t { English = 0, French = 1, Spanish = 2, Italian = 3, German = 4 };

inline constexpr int32_t kLanguageCount = 5;

// Each language named in itself, as the dropdown lists them: a player looks
// for the name of their own language, whatever the screen shows now.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageNames = {
    "English", "Français", "Español", "Italiano", "Deutsch"};
