#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

// Frame durations of a run and the statistics a benchmark prints.
class FrameTimes {
 public:
  void Reserve(size_t frames) { seconds_.reserve(frames); }
  void Add(double seconds) { seconds_.push_back(seconds); }
  size_t Count() const { return seconds_.size(); }

  // The duration below which `fraction` of the frames fall (nearest rank), seconds.
  double Percentile(double fraction) const {
    if (seconds_.empty()) return 0.0;
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::ceil(fraction * static_cast<double>(sorted.size()));
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
    return sorted[index];
  }
  // Frames per second over the whole run.
  double FramesPerSecond() const {
    double total = 0.0;
    for (double s : seconds_) total += s;
    return total > 0.0 ? static_cast<double>(seconds_.size()) / total : 0.0;
  }

 private:
  std::vector<double> seconds_;
};

}  // namespace platform
