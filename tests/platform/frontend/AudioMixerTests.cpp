/*
 * Checks the mixer that turns a list of voices into output samples. The game hands over the full
 * list with SetVoices, and each Mix call advances the voices by the frames it writes. A voice is
 * known by its id, which lets it keep its position from one list to the next. Streamed samples are
 * queued separately and added on top.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/frontend/AudioMixer.h"

using platform::AudioMixer;

namespace {

std::shared_ptr<const std::vector<float>> Clip(std::vector<float> samples) {
  return std::make_shared<const std::vector<float>>(std::move(samples));
}

std::vector<float> Pull(AudioMixer& mixer, int frames) {
  // Filled with a value no clipped mix can produce, so a frame that Mix left unwritten would show.
  std::vector<float> out(static_cast<size_t>(frames), -9.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(AudioMixer, SumsVoicesAtTheirGainsAndClipsTheResult) {
  struct Case {
    const char* what;
    std::vector<AudioMixer::Voice> voices;
    std::vector<float> expected;
  };
  const auto a = Clip({0.5f, 0.5f, -0.5f});
  const auto b = Clip({0.25f, -0.25f, -0.75f});
  // A voice is id, samples, gain and whether it loops. In the last sample of the two-voice case,
  // -0.5 and -0.75 make -1.25, which is held at -1.
  const Case cases[] = {
      {"one voice at full gain", {{1, a, 1.0f, false}}, {0.5f, 0.5f, -0.5f}},
      {"gain is source volume x one-shot scale x master",
       {{1, a, 0.5f * 0.5f, false}},
       {0.125f, 0.125f, -0.125f}},
      {"two voices add", {{1, a, 1.0f, false}, {2, b, 1.0f, false}}, {0.75f, 0.25f, -1.0f}},
      {"loud sums clip instead of wrapping", {{1, a, 2.0f, false}, {2, b, 2.0f, false}}, {1.0f, 0.5f, -1.0f}},
      {"a voice without samples is skipped",
       {{1, a, 1.0f, false}, {2, Clip({}), 1.0f, false}, {3, nullptr, 1.0f, false}},
       {0.5f, 0.5f, -0.5f}},
      {"muted", {{1, a, 0.0f, false}}, {0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioMixer mixer;
    mixer.SetVoices(c.voices);
    const std::vector<float> out = Pull(mixer, 3);
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-6f) << i;
  }
}

TEST(AudioMixer, OneShotsEndOnceAndLoopsWrap) {
  AudioMixer mixer;
  const auto shot = Clip({0.1f, 0.2f, 0.3f});
  const auto loop = Clip({0.01f, 0.02f});
  mixer.SetVoices({{7, shot, 1.0f, false}, {8, loop, 1.0f, true}});
  const std::vector<float> first = Pull(mixer, 5);
  // The shot covers three frames while the two-sample loop goes round: 0.3 + 0.01 in the third
  // frame, then the loop alone with 0.02 and 0.01.
  const std::vector<float> expected = {0.11f, 0.22f, 0.31f, 0.02f, 0.01f};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(first[i], expected[i], 1e-6f) << i;
  EXPECT_EQ(mixer.PlayingCount(), 1);

  // The game still lists the one-shot for its nominal length: it must not start over.
  mixer.SetVoices({{7, shot, 1.0f, false}, {8, loop, 1.0f, true}});
  // Five frames in, the loop stands at its second sample, 0.02. A restarted shot would add 0.1 to
  // that.
  const std::vector<float> second = Pull(mixer, 2);
  EXPECT_NEAR(second[0], 0.02f, 1e-6f);
  EXPECT_NEAR(second[1], 0.01f, 1e-6f);
}

TEST(AudioMixer, VoicesKeepTheirPlaceAcrossHandOversAndStopWhenDropped) {
  AudioMixer mixer;
  const auto clip = Clip({0.1f, 0.2f, 0.3f, 0.4f});
  mixer.SetVoices({{1, clip, 1.0f, false}});
  Pull(mixer, 2);
  mixer.SetVoices({{1, clip, 0.5f, false}});  // the source's volume changed mid-sound
  const std::vector<float> rest = Pull(mixer, 2);
  // The same id carries on at the third sample with the new gain: 0.3 x 0.5.
  EXPECT_NEAR(rest[0], 0.15f, 1e-6f);
  EXPECT_NEAR(rest[1], 0.2f, 1e-6f);

  mixer.SetVoices({{2, clip, 1.0f, true}});
  Pull(mixer, 1);
  mixer.SetVoices({});  // the source was stopped
  // A looping voice never ends by itself, so this silence can only come from the empty list.
  EXPECT_EQ(Pull(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
}

TEST(AudioMixer, LiveStreamPlaysInOrderOverTheVoices) {
  AudioMixer mixer;
  const float first[] = {0.1f, 0.2f};
  const float second[] = {0.3f};
  mixer.QueueStream(first, 2);
  mixer.QueueStream(second, 1);
  EXPECT_EQ(mixer.StreamBacklog(), 3);
  mixer.SetVoices({{1, Clip({0.5f, 0.5f, 0.5f, 0.5f}), 1.0f, false}});
  const std::vector<float> out = Pull(mixer, 4);
  // The stream covers three frames; once it runs dry, the fourth holds the voice alone.
  const std::vector<float> expected = {0.6f, 0.7f, 0.8f, 0.5f};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
  EXPECT_EQ(mixer.StreamBacklog(), 0);
}

TEST(AudioMixer, SixteenBitOutputUsesTheFullRange) {
  AudioMixer mixer;
  mixer.SetVoices({{1, Clip({1.0f, -1.0f, 0.5f, 3.0f}), 1.0f, false}});
  int16_t out[4];
  mixer.Mix(out, 4);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32767);
  // 0.5 x 32767 is 16383.5, rounded up. Scaling by 32767 on both sides keeps -1 and 1 symmetric,
  // and 3.0 is clipped before it is converted.
  EXPECT_EQ(out[2], 16384);
  EXPECT_EQ(out[3], 32767);
}

}  // namespace
