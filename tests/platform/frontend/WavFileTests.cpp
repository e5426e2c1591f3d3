/*
 * Checks the WAV writer and reader, the sound files in the content folder, and what SdlAudio does
 * with a sound it cannot load. Encoded bytes are read back at fixed header offsets by the small
 * helpers, while whole files make the round trip from WriteWav to LoadWavSamples. The last test
 * goes through AudioClip names and the resource root, which is shared state that it swaps and puts
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "platform/audio/AudioClip.h"
#include "platform/device/Log.h"
#include "platform/device/Resources.h"
#include "platform/frontend/SdlAudio.h"
#include "platform/frontend/WavFile.h"

namespace fs = std::filesystem;

namespace {

uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is widened to unsigned before the shift, since a byte promotes to int and a value
  // of 128 or more would run into the sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string Tag(const std::vector<uint8_t>& b, size_t at) {
  return std::string(b.begin() + at, b.begin() + at + 4);
}

TEST(WavFile, HeaderDescribesSixteenBitMonoPcm) {
  const std::vector<uint8_t> wav = platform::EncodeWav({0.0f, 1.0f, -1.0f, 2.0f, -0.5f}, 22050);
  // Five samples of two bytes follow a 44-byte header, 54 in all; the RIFF size leaves out its own
  // first 8 bytes and is 46.
  ASSERT_EQ(wav.size(), 44u + 10u);
  EXPECT_EQ(Tag(wav, 0), "RIFF");
  EXPECT_EQ(Read32(wav, 4), wav.size() - 8);
  EXPECT_EQ(Tag(wav, 8), "WAVE");
  EXPECT_EQ(Tag(wav, 12), "fmt ");
  EXPECT_EQ(Read32(wav, 16), 16u);
  EXPECT_EQ(Read16(wav, 20), 1u);      // PCM
  EXPECT_EQ(Read16(wav, 22), 1u);      // mono
  EXPECT_EQ(Read32(wav, 24), 22050u);  // samples per second
  EXPECT_EQ(Read32(wav, 28), 44100u);  // bytes per second
  EXPECT_EQ(Read16(wav, 32), 2u);      // block align
  EXPECT_EQ(Read16(wav, 34), 16u);     // bits
  EXPECT_EQ(Tag(wav, 36), "data");
  EXPECT_EQ(Read32(wav, 40), 10u);
  // Little-endian samples; out-of-range values clip.
  const int16_t expected[] = {0, 32767, -32767, 32767, -16384};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<int16_t>(Read16(wav, 44 + 2 * i)), expected[i]) << i;
}

TEST(WavFile, LoadsBackAsMonoAtTheMixerRate) {
  struct Case {
    int rate;
    size_t minSamples, maxSamples;
  };
  // Each tone lasts a tenth of a second. At 44100 its 4410 samples come back in the same number;
  // at 22050 the 2205 written are resampled to about twice as many, with 10 either way allowed.
  const Case cases[] = {{44100, 4410, 4410}, {22050, 4400, 4420}};
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("velmora-wav-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    std::vector<float> tone(static_cast<size_t>(c.rate / 10));
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(6.2831853f * 440.0f * i / c.rate);
    std::string error;
    const fs::path file = dir / ("tone" + std::to_string(c.rate) + ".wav");
    ASSERT_TRUE(platform::WriteWav(file, tone, c.rate, error)) << error;
    const std::vector<float> loaded = platform::LoadWavSamples(file, error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_GE(loaded.size(), c.minSamples);
    EXPECT_LE(loaded.size(), c.maxSamples);
    float peak = 0.0f;
    for (float s : loaded) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f, 0.02f);
  }
  std::string error;
  EXPECT_TRUE(platform::LoadWavSamples(dir / "missing.wav", error).empty());
  // The error has to name the file, so that a failed load can be traced.
  EXPECT_NE(error.find("missing.wav"), std::string::npos);
  fs::remove_all(dir);
}

// The committed sounds are made by tools/generate_sounds; a broken or bloated
// file would only show as silence in the game.
TEST(WavFile, EveryShippedSoundIsASmallValidNonSilentClip) {
  const fs::path folder = fs::path(VELMORA_TEST_CONTENT_DIR) / "sounds";
  ASSERT_TRUE(fs::is_directory(folder));
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".wav") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The header reads below use fixed offsets up to byte 35 without a bounds check, so a shorter
    // file must stop the test here.
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_LE(bytes.size(), 200u * 1024u);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    EXPECT_EQ(Read16(bytes, 22), 1u);
    EXPECT_EQ(Read16(bytes, 34), 16u);
    const uint32_t rate = Read32(bytes, 24);
    EXPECT_TRUE(rate == 44100u || rate == 22050u) << rate;
    std::string error;
    const std::vector<float> samples = platform::LoadWavSamples(entry.path(), error);
    EXPECT_TRUE(error.empty()) << error;
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
  }
  // Without a minimum count an empty folder would pass, as the loop would check nothing.
  EXPECT_GE(files, 17);
}

}  // namespace

namespace {

// A missing or broken sound is one warning that names its file, however often
// the game plays it, and the clip is silent; a good file beside it still plays.
TEST(WavFile, AMissingOrBrokenSoundIsOneWarningNamingIt) {
  // mkdtemp writes the final name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char pattern[] = "/tmp/velmora-sounds-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  fs::create_directories(dir / "sounds");
  std::ofstream(dir / "sounds" / "broken.wav") << "RIFF but not really";
  std::string error;
  ASSERT_TRUE(platform::WriteWav(dir / "sounds" / "good.wav", {0.0f, 0.5f, -0.5f}, 44100, error)) << error;
  const fs::path previousRoot = platform::Resources::Root();
  platform::Resources::SetRoot(dir);

  platform::SdlAudio audio;
  platform::LogCapture log;
  const auto missing = platform::AudioClip::Named("missing", 0.1f);
  const auto broken = platform::AudioClip::Named("broken", 0.1f);
  // Asking three times for each clip shows that a failure is remembered: six requests must leave
  // two log lines.
  for (int play = 0; play < 3; ++play) {
    const auto samples = audio.SamplesOf(missing);
    // Silence may come back as no samples object or as an empty one; both are accepted.
    EXPECT_TRUE(!samples || samples->empty());
    const auto bad = audio.SamplesOf(broken);
    EXPECT_TRUE(!bad || bad->empty());
  }
  const auto good = audio.SamplesOf(platform::AudioClip::Named("good", 0.1f));
  ASSERT_TRUE(good);
  EXPECT_FALSE(good->empty());

  // Checked after the good clip was loaded too, so it also shows that this one logged nothing. The
  // size must hold before the lines are indexed.
  ASSERT_EQ(log.lines.size(), 2u) << (log.lines.empty() ? "" : log.lines[0]);
  // A search from position 0 backwards can match only at the start, so this asks for the line's
  // prefix.
  EXPECT_EQ(log.lines[0].rfind("WARNING", 0), 0u) << log.lines[0];
  EXPECT_NE(log.lines[0].find("sounds/missing.wav"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("stays silent"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[1].find("sounds/broken.wav"), std::string::npos) << log.lines[1];
  EXPECT_NE(log.lines[1].find("stays silent"), std::string::npos) << log.lines[1];

  // The root is restored before its folder is deleted, so later tests do not look for resources in
  // a removed directory.
  platform::Resources::SetRoot(previousRoot);
  fs::remove_all(dir);
}

}  // namespace
