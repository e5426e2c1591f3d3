#include "platform/frontend/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <SDL.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/EngineSoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/device/Resources.h"

namespace platform {

namespace {

void FillFromMixer(void* userdata, Uint8* stream, int bytes) {
  // SDL counts in bytes and the mixer in samples: 2048 bytes are 1024 samples.
  static_cast<AudioMixer*>(userdata)->Mix(reinterpret_cast<int16_t*>(stream),
                                          bytes / static_cast<int>(sizeof(int16_t)));
}

// How far ahead of the device the live stream is kept (about 90 ms): enough
// to ride over a slow frame without a gap.
constexpr int kStreamAhead = 4096;

// Mixes source, clip and start time into one number that stays the same from frame to frame while
// those do. The repeat is added last, so otherwise identical voices get consecutive keys.
uint64_t VoiceKey(const AudioSystem::Voice& v, int repeat) {
  uint64_t startedBits = 0;
  std::memcpy(&startedBits, &v.startedAt, sizeof startedBits);
  uint64_t h = reinterpret_cast<uintptr_t>(v.source) * 0x9E3779B97F4A7C15ull;
  h ^= reinterpret_cast<uintptr_t>(v.clip.get()) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
  h ^= startedBits + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
  return h + static_cast<uint64_t>(repeat);
}

}  // namespace

std::vector<float> Resample(const std::vector<float>& samples, int fromRate, int toRate) {
  // Equal rates, no samples or a rate that is not positive give the input back unchanged, which
  // also keeps the divisions below from meeting a zero.
  if (fromRate == toRate || samples.empty() || fromRate <= 0 || toRate <= 0) return samples;
  const size_t count =
      static_cast<size_t>(std::llround(static_cast<double>(samples.size()) * toRate / fromRate));
  std::vector<float> out(count);
  const double step = static_cast<double>(fromRate) / toRate;
  for (size_t i = 0; i < count; ++i) {
    // From 22050 to 44100 the step is 0.5, so output 3 lies at 1.5, halfway between samples 1 and
    // 2. Past the last sample there is no neighbour, and its value is held.
    const double at = static_cast<double>(i) * step;
    const auto k = static_cast<size_t>(at);
    const float next = k + 1 < samples.size() ? samples[k + 1] : samples.back();
    const auto f = static_cast<float>(at - static_cast<double>(k));
    out[i] = samples[std::min(k, samples.size() - 1)] * (1.0f - f) + next * f;
  }
  return out;
}

std::vector<float> LoadWavSamples(const std::filesystem::path& file, std::string& error) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &spec, &data, &length)) {
    error = file.string() + ": " + SDL_GetError();
    return {};
  }
  std::vector<float> samples;
  // SDL converts the format and channels at the file's own rate; the rate is
  // changed here, because SDL 2.26's stream resampler holds back its last block.
  SDL_AudioStream* stream =
      SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, spec.freq);
  // The flush tells the stream that no more input follows, so it releases what it still holds for
  // conversion.
  if (stream && SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 &&
      SDL_AudioStreamFlush(stream) == 0) {
    float chunk[4096];
    int got = 0;
    // SDL returns a byte count, hence the division by sizeof(float); zero means the stream is
    // drained.
    while ((got = SDL_AudioStreamGet(stream, chunk, sizeof chunk)) > 0)
      samples.insert(samples.end(), chunk, chunk + static_cast<size_t>(got) / sizeof(float));
    samples = Resample(samples, spec.freq, SdlAudio::kSampleRate);
  } else {
    error = file.string() + ": cannot convert: " + SDL_GetError();
  }
  if (stream) SDL_FreeAudioStream(stream);
  SDL_FreeWAV(data);
  return samples;
}

SdlAudio::~SdlAudio() {
  // The callback holds a pointer to mixer_, so the device is closed here, before the members are
  // destroyed. device_ is nonzero only after a successful Open, which keeps the subsystem's start
  // and quit calls paired.
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("no sound: ") + SDL_GetError() + " (SDL_AUDIODRIVER=dummy runs silent)");
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;  // about 23 ms: short enough for taps to feel immediate
  want.callback = FillFromMixer;
  want.userdata = &mixer_;
  SDL_AudioSpec got{};
  // The last argument allows no changes to the wanted format, so SDL converts for the hardware and
  // the callback can rely on 16-bit mono at kSampleRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (!device_) {
    Log::Info(std::string("no sound device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens a device paused; the callback runs from here on.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

std::shared_ptr<const std::vector<float>> SdlAudio::SamplesOf(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return nullptr;
  // Samples the game made itself (the engine synthesiser) are used as they are.
  if (!clip->samples.empty()) return {clip, &clip->samples};
  // The entry is made, still null, before the file is looked for. A missing file leaves it null,
  // and later calls find it and skip the search. Clips with the same name share one entry.
  auto [it, inserted] = loaded_.try_emplace(clip->name);
  // Each clip is looked for once, so a missing or broken file is one warning
  // however often the game plays it.
  if (inserted) {
    const std::string name = "sounds/" + clip->name + ".wav";
    const Resources::PathResult resolved = Resources::Resolve(name);
    std::error_code ec;
    if (!resolved.path) {
      Log::Warning(resolved.error + "; the sound '" + clip->name + "' stays silent");
    } else if (!std::filesystem::is_regular_file(*resolved.path, ec)) {
      Log::Warning("sound file " + name + " not found in " + Resources::Root().string() + "; the sound '" +
                   clip->name + "' stays silent");
    } else {
      std::string error;
      auto samples = std::make_shared<std::vector<float>>(LoadWavSamples(*resolved.path, error));
      if (!error.empty()) Log::Warning(error + "; the sound '" + clip->name + "' stays silent");
      it->second = std::move(samples);
    }
  }
  return it->second;
}

void SdlAudio::Update(Engine& engine) {
  if (!device_) return;
  AudioSystem& audio = AudioSystem::Of(engine);
  const float volume = audio.OutputVolume(engine);
  voices_.clear();
  for (const AudioSystem::Voice& v : audio.Voices()) {
    AudioMixer::Voice voice;
    // Two one-shots of one clip from one source in the same frame are two voices.
    int repeat = 0;
    for (const AudioMixer::Voice& earlier : voices_)
      if (earlier.key == VoiceKey(v, repeat)) ++repeat;
    voice.key = VoiceKey(v, repeat);
    voice.samples = SamplesOf(v.clip);
    voice.gain = (v.source ? v.source->volume : 1.0f) * v.scale * volume;
    voice.loop = v.loop;
    voices_.push_back(std::move(voice));
  }
  mixer_.SetVoices(voices_);

  const int needed = kStreamAhead - mixer_.StreamBacklog();
  if (needed <= 0) return;
  synthMix_.assign(static_cast<size_t>(needed), 0.0f);
  bool any = false;
  // Synths join the audio system while they are active and enabled, as
  // renderers join the render scene: no walk over every object a frame.
  for (EngineSoundSynth* synth : audio.Synths()) {
    if (synth->GetObject().IsDestroyPending()) continue;
    synth->Render(synthMix_.data(), needed, kSampleRate);
    any = true;
  }
  if (!any) return;
  for (float& s : synthMix_) s *= volume;
  mixer_.QueueStream(synthMix_.data(), needed);
}

}  // namespace platform
