/*
 * Mixes keyed voices and a queued live stream into mono samples. SetVoices replaces the playing
 * list but carries positions over by key; Mix advances those positions and moves ended one-shots
 * to the finished list, which the next SetVoices consults. One mutex guards this shared state.
 */
#include "platform/frontend/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

void AudioMixer::SetVoices(const std::vector<Voice>& voices) {
  std::lock_guard lock(mutex_);
  // Built in buffers kept from the last call: a frame's sounds cost no allocation.
  std::vector<Playing>& next = nextPlaying_;
  std::vector<uint64_t>& stillFinished = nextFinished_;
  next.clear();
  stillFinished.clear();
  for (const Voice& voice : voices) {
    // The game lists a one-shot for its nominal length, which can outlast its
    // samples: once finished it stays finished rather than starting again.
    if (std::find(finished_.begin(), finished_.end(), voice.key) != finished_.end()) {
      // Only keys still listed are carried on, so a key left out of one call is forgotten and
      // plays from the start if listed again.
      stillFinished.push_back(voice.key);
      continue;
    }
    if (!voice.samples || voice.samples->empty()) continue;
    Playing playing{voice, 0};
    // Only the position survives; samples, gain and loop come from the new hand-over.
    for (const Playing& old : playing_)
      if (old.voice.key == voice.key) playing.cursor = old.cursor;
    next.push_back(std::move(playing));
  }
  playing_.swap(next);
  finished_.swap(stillFinished);
}

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  std::lock_guard lock(mutex_);
  for (Playing& p : playing_) {
    const std::vector<float>& samples = *p.voice.samples;
    const size_t n = samples.size();
    for (int i = 0; i < frames; ++i) {
      // Tested before each read, so a position past the end of a newly handed-over, shorter buffer
      // wraps or stops.
      if (p.cursor >= n) {
        if (!p.voice.loop) break;
        p.cursor = 0;
      }
      out[i] += samples[p.cursor++] * p.voice.gain;
    }
  }
  // Takes no more than is queued: with 200 samples left and 512 frames asked for, the last 312
  // carry voices alone.
  const size_t live = std::min(stream_.size() - streamRead_, static_cast<size_t>(std::max(frames, 0)));
  for (size_t i = 0; i < live; ++i) out[i] += stream_[streamRead_ + i];
  streamRead_ += live;
  std::erase_if(playing_, [&](const Playing& p) {
    const bool done = !p.voice.loop && p.cursor >= p.voice.samples->size();
    if (done) finished_.push_back(p.voice.key);
    return done;
  });
  // Clipping waits for the full sum: 0.8 + 0.7 - 0.6 gives 0.9, where clipping midway would give
  // 0.4.
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Mix(int16_t* out, int frames) {
  // The scratch buffer is used outside the mutex, so this overload must be called from one thread
  // at a time.
  scratch_.resize(static_cast<size_t>(std::max(frames, 0)));
  Mix(scratch_.data(), frames);
  for (int i = 0; i < frames; ++i)
    out[i] = static_cast<int16_t>(std::lround(scratch_[static_cast<size_t>(i)] * 32767.0f));
}

void AudioMixer::QueueStream(const float* samples, int count) {
  std::lock_guard lock(mutex_);
  // Drop what was played before appending, so the buffer never grows.
  stream_.erase(stream_.begin(), stream_.begin() + static_cast<std::ptrdiff_t>(streamRead_));
  streamRead_ = 0;
  stream_.insert(stream_.end(), samples, samples + std::max(count, 0));
}

int AudioMixer::StreamBacklog() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(stream_.size() - streamRead_);
}

int AudioMixer::PlayingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(playing_.size());
}

}  // namespace platform
