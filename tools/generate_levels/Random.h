#pragma once

#include <cstdint>
#include <string_view>

// A small seeded generator whose sequence is the same on every compiler and
// standard library (the <random> distributions are not), so the generated
// levels are the same wherever the tool runs.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  // A seed from a name and a number: one stream per level.
  static uint64_t SeedOf(std::string_view name, int index) {
    uint64_t h = 1469598103934665603ull;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h ^ (static_cast<uint64_t>(index) * 0x9e3779b97f4a7c15ull);
  }

  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // [0, 1)
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  float Between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Unit()); }
  // [0, n)
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  bool Chance(double p) { return Unit() < p; }
  template <class T, size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

 private:
  uint64_t state_;
};
