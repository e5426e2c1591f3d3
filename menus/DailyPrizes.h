#pragma once

#include <cstdint>

// What each day of the daily-prize cycle pays: coins, or a vehicle. The
// double-reward video pays a coin day's amount once more.
namespace DailyPrizes {

struct Prize {
  int32_t coins = 0;
  int32_t vehicle = -1;  // the vehicle index that becomes owned; -1 none
};

inline Prize OfDay(int day) {
  switch (day) {
    case 1:
      return {5000, -1};
    case 2:
      return {10000, -1};
    case 3:
      return {0, 7};
    case 4:
      return {25000, -1};
    case 5:
      return {30000, -1};
    case 6:
      return {40000, -1};
    case 7:
      return {0, 13};
    default:
      return {};
  }
}

}  // namespace DailyPrizes
