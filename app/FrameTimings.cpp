#include "app/FrameTimings.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"

namespace {

std::string Ms(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", ms);
  return text;
}

}  // namespace

double FrameTimings::MillisecondsSince(Clock::time_point t) const {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void FrameTimings::FrameBegins() { frameStart_ = Clock::now(); }

void FrameTimings::FrameDrawn(const platform::Engine& engine) {
  const double frame = MillisecondsSince(frameStart_);
  const std::string& scene = engine.ActiveScene().name;
  if (scene != lastScene_) {
    lastScene_ = scene;
    if (scenesSeen_++ < 2)
      platform::Log::Info("timing: first frame of '" + scene + "' drawn " + Ms(MillisecondsSince(start_)) +
                          " after start");
    if (loading_) {
      loadBusy_ += frame;
      loadLongest_ = std::max(loadLongest_, frame);
      platform::Log::Info("timing: '" + scene + "' loaded over " + std::to_string(loadFrames_ + 1) + " frames, " +
                          Ms(MillisecondsSince(loadAskedAt_)) + " from the asking frame to its first frame drawn: " +
                          "main thread " + Ms(loadBusy_) + ", longest frame " + Ms(loadLongest_));
      loading_ = false;
    }
    return;
  }
  // A load counts from the frame that asked for it (its handler ran then).
  if (!loading_ && engine.PendingSceneLoad()) {
    loading_ = true;
    loadFrames_ = 0;
    loadBusy_ = loadLongest_ = 0.0;
    loadAskedAt_ = frameStart_;
  }
  if (loading_) {
    ++loadFrames_;
    loadBusy_ += frame;
    loadLongest_ = std::max(loadLongest_, frame);
  }
}
