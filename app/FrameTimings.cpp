/*
 * Measures frames by wall clock and logs scene start-up and load times, peak memory and allocation
 * averages. FrameBegins stamps the time and the allocation counts, and FrameDrawn takes the
 * differences, so the two must be called in pairs around each frame. A scene change shows as a new
 * active scene name after a frame, which sets switched_, and the following FrameDrawn reports it.
 */
#include "app/FrameTimings.h"

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

#include "app/FrameAllocations.h"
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

void FrameTimings::FrameBegins() {
  frameStart_ = Clock::now();
  if (!frame_allocations::countSoFar) return;
  const frame_allocations::Counts now = frame_allocations::countSoFar();
  gameAtFrameStart_ = now.game;
  allAtFrameStart_ = now.all;
}

// Differences of 0, 0 and 3 leave sum 3 and worst 3, which PerFrame(3) prints as 1.0 (worst 3).
void FrameTimings::Tally::Add(uint64_t made) {
  sum += made;
  worst = std::max(worst, made);
}

std::string FrameTimings::Tally::PerFrame(uint64_t frames) const {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f (worst %llu)",
                static_cast<double>(sum) / static_cast<double>(frames),
                static_cast<unsigned long long>(worst));
  return text;
}

void FrameTimings::CountAllocations(const platform::Engine& engine) {
  // Read before anything else here, so the strings built for the log lines in FrameDrawn stay out
  // of the frame's count.
  const frame_allocations::Counts now = frame_allocations::countSoFar();
  // frameCount has moved on to the next frame by now.
  const bool steady = engine.time.frameCount > kSteadyFrom && !printedEvents_ && !loading_ &&
                      !engine.PendingSceneLoad() && !switched_;
  printedEvents_ = false;
  // Set for the frame to come: at frameCount 300 frame 299 has just been drawn, tracing starts,
  // and frame 300 is the first that can count as steady.
  if (frame_allocations::trace) frame_allocations::trace(engine.time.frameCount >= kSteadyFrom);
  if (!steady) return;
  ++steadyFrames_;
  game_.Add(now.game - gameAtFrameStart_);
  all_.Add(now.all - allAtFrameStart_);
}

void FrameTimings::FrameDrawn(const platform::Engine& engine) {
  if (frame_allocations::countSoFar) CountAllocations(engine);
  const double frame = MillisecondsSince(frameStart_);
  // Runs before the switch is handled, so the new scene's first frame is part of the load. Asked
  // for in frame 10 and switched at the end of frame 12, a load is reported in frame 13 as 4
  // frames.
  if (loading_) {
    ++loadFrames_;
    loadBusy_ += frame;
    loadLongest_ = std::max(loadLongest_, frame);
  }
  // A scene switches at the end of a frame that still drew the old one; the
  // next frame starts the new scene's components and draws it.
  if (switched_) {
    switched_ = false;
    const std::string& scene = engine.ActiveScene().name;
    // The first scene took the count from 0 to 1 below, so the second scene passes here and the
    // third, at 2, does not.
    if (scenesSeen_++ < 2)
      platform::Log::Info("timing: first frame of '" + scene + "' drawn " + Ms(MillisecondsSince(start_)) +
                          " after start");
    if (loading_) {
      platform::Log::Info("timing: '" + scene + "' loaded over " + std::to_string(loadFrames_) + " frames, " +
                          Ms(MillisecondsSince(loadAskedAt_)) +
                          " from the asking frame to its first frame drawn: " + "main thread " +
                          Ms(loadBusy_) + ", longest frame " + Ms(loadLongest_));
      loading_ = false;
    }
  }
  if (engine.ActiveScene().name != lastScene_) {
    // The app's first scene was there before its first frame.
    if (lastScene_.empty() && scenesSeen_++ == 0)
      platform::Log::Info("timing: first frame of '" + engine.ActiveScene().name + "' drawn " +
                          Ms(MillisecondsSince(start_)) + " after start");
    else
      switched_ = true;
    lastScene_ = engine.ActiveScene().name;
    return;
  }
  // A load counts from the frame that asked for it (its handler ran then).
  if (!loading_ && engine.PendingSceneLoad()) {
    loading_ = true;
    loadFrames_ = 1;
    loadBusy_ = loadLongest_ = frame;
    loadAskedAt_ = frameStart_;
  }
}

void FrameTimings::RunEnds() const {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(usage.ru_maxrss) / 1024.0);  // kB on Linux
  platform::Log::Info(std::string("timing: peak resident memory ") + text);
  // With no steady frames there is nothing to average, and PerFrame would divide by zero.
  if (!frame_allocations::countSoFar || !steadyFrames_) return;
  platform::Log::Info("timing: main thread heap allocations per steady frame " +
                      game_.PerFrame(steadyFrames_) + " through operator new, " +
                      all_.PerFrame(steadyFrames_) + " in all with the GL driver's, over " +
                      std::to_string(steadyFrames_) + " frames");
}
