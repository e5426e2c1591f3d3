#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "support/RunProcess.h"

namespace fs = std::filesystem;

namespace {

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
    if (fs::exists(candidate)) return candidate.string();
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return "";
}

// The whole windowed game under a virtual display: window, GL renderer, UI,
// fonts and sound device all start, and the screenshot shows a real picture.
// It is taken a few seconds down the first street, where the sky shows
// between the buildings at its far end.
TEST(WindowRun, AScreenshotOfTheFirstLevelShowsARichPicture) {
  const std::string xvfbRun = FindOnPath("xvfb-run");
  if (xvfbRun.empty()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir data;
  const std::string shot = data.path + "/shot.png";
  const std::string input = data.path + "/drive.jsonl";
  // Frames of 1/15 s keep the run short: the countdown, then five seconds of throttle.
  // F12 on the way: the development screenshot, at twice the window's size.
  std::ofstream(input) << "{\"frame\": 63, \"hold\": \"W\", \"frames\": 75}\n"
                          "{\"frame\": 120, \"key\": \"F12\"}\n";
  ProcessResult run = RunProcess(
      xvfbRun,
      {"-a", "-s", "-screen 0 1280x720x24", VELMORA_BINARY, "--fps", "15", "--frames", "140", "--input",
       input, "--screenshot", shot, "--mode", "1", "--level", "0", "--data-dir", data.path},
      {"VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR, "SDL_AUDIODRIVER=dummy",
       // Mesa and D-Bus keep a few allocations until exit; they are not ours.
       "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr) << "no readable PNG at " << shot;
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  std::set<uint32_t> colours;
  for (int i = 0; i < width * height; i += 7) {
    const unsigned char* p = pixels + 3 * i;
    colours.insert((p[0] >> 2) << 12 | (p[1] >> 2) << 6 | (p[2] >> 2));
  }
  // Up the middle of the view, from the sky down to the street's far end:
  // sky, buildings and wall, never a flat lilac band (translucent meshes once
  // came out that way, drawn with the sky's shader), so green falls below red
  // only where a red shop sign or awning stands, never across the band.
  int bandPixels = 0, bandSamples = 0;
  for (int y = 160; y < 228; ++y)
    for (int x = 560; x < 720; x += 8) {
      const unsigned char* p = pixels + 3 * (y * width + x);
      bandPixels += p[1] + 6 < p[0];
      ++bandSamples;
    }
  // The round mini-map in the top-left corner: the map inside its circle,
  // the 3D view (sky or street) just outside it, at the square's corner.
  std::set<uint32_t> mapColours;
  for (int y = 200; y < 300; y += 3)
    for (int x = 80; x < 180; x += 3) {
      const unsigned char* p = pixels + 3 * (y * width + x);
      mapColours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  stbi_image_free(pixels);
  // Sky, road, buildings and the car: far more than a cleared screen.
  EXPECT_GT(colours.size(), 500u);
  EXPECT_LT(bandPixels, bandSamples / 10) << "a reddish band across the view";
  EXPECT_GT(mapColours.size(), 20u) << "the mini-map shows the streets from above";

  int shotWidth = 0, shotHeight = 0;
  unsigned char* big = stbi_load((data.path + "/0.png").c_str(), &shotWidth, &shotHeight, &channels, 3);
  ASSERT_NE(big, nullptr) << "F12 saved no 0.png in the data folder";
  stbi_image_free(big);
  EXPECT_EQ(shotWidth, 2560);
  EXPECT_EQ(shotHeight, 1440);
}

// The high preset draws its view through the edge filter: the picture comes
// out whole and the right way up (sky over the street, the car below it), and
// the filter blends only across edges, so it has the plain colours of the
// scene and not a blur of them.
TEST(WindowRun, TheHighPresetsEdgeFilterKeepsThePicture) {
  const std::string xvfbRun = FindOnPath("xvfb-run");
  if (xvfbRun.empty()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir data;
  const std::string shot = data.path + "/shot.png";
  ProcessResult run = RunProcess(xvfbRun,
                                 {"-a",
                                  "-s",
                                  "-screen 0 1280x720x24",
                                  VELMORA_BINARY,
                                  "--fps",
                                  "15",
                                  "--frames",
                                  "70",
                                  "--quality",
                                  "3",
                                  "--auto-scale",
                                  "off",
                                  "--screenshot",
                                  shot,
                                  "--mode",
                                  "1",
                                  "--level",
                                  "0",
                                  "--data-dir",
                                  data.path},
                                 {"VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR, "SDL_AUDIODRIVER=dummy",
                                  "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr) << "no readable PNG at " << shot;
  ASSERT_EQ(width, 1280);
  ASSERT_EQ(height, 720);
  const auto at = [&](int x, int y) { return pixels + 3 * (y * width + x); };
  // The sky at the street's far end, above the middle of the view: blue over red.
  int skyPixels = 0, streetPixels = 0;
  for (int x = 600; x < 660; x += 4) {
    skyPixels += at(x, 120)[2] > at(x, 120)[0] + 30;
    const unsigned char* road = at(x - 400, 600);  // the asphalt left of the car: grey
    streetPixels += std::abs(road[2] - road[0]) < 30 && road[0] < 160;
  }
  // Pixels in a flat stretch of road keep the texture's grain.
  std::set<int> grain;
  for (int x = 150; x < 250; ++x) grain.insert(at(x, 650)[1]);
  std::set<uint32_t> colours;
  for (int i = 0; i < width * height; i += 7) {
    const unsigned char* p = pixels + 3 * i;
    colours.insert((p[0] >> 2) << 12 | (p[1] >> 2) << 6 | (p[2] >> 2));
  }
  stbi_image_free(pixels);
  EXPECT_GT(skyPixels, 12) << "the sky is at the top";
  EXPECT_GT(streetPixels, 12) << "the street is at the bottom";
  EXPECT_GT(grain.size(), 4u);
  EXPECT_GT(colours.size(), 500u);
}

// Between redraws the shadow map only mends the rectangles where something
// moved. The car drives off and swerves into the shadow of the building on
// the right: the picture is the same, pixel for pixel, as with the whole map
// drawn again every frame (a mend that lost the building's shadow around the
// car showed a sunlit patch of pavement there).
TEST(WindowRun, MendedShadowsMatchShadowsDrawnWholeEachFrame) {
  const std::string xvfbRun = FindOnPath("xvfb-run");
  if (xvfbRun.empty()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir data;
  const std::string input = data.path + "/drive.jsonl";
  std::ofstream(input) << "{\"frame\": 63, \"hold\": \"W\", \"frames\": 40}\n"
                          "{\"frame\": 75, \"hold\": \"D\", \"frames\": 10}\n";
  std::vector<unsigned char> pictures[2];
  for (int whole = 0; whole < 2; ++whole) {
    const std::string shot = data.path + "/shot" + std::to_string(whole) + ".png";
    const std::string runData = data.path + "/run" + std::to_string(whole);
    fs::create_directories(runData);
    ProcessResult run = RunProcess(
        xvfbRun,
        {"-a", "-s", "-screen 0 1280x720x24", VELMORA_BINARY, "--fps", "15", "--frames", "105", "--input",
         input, "--screenshot", shot, "--mode", "1", "--level", "0", "--data-dir", runData},
        {"VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR, "SDL_AUDIODRIVER=dummy",
         "ASAN_OPTIONS=detect_leaks=0", std::string("VELMORA_SHADOWS_REDRAWN=") + (whole ? "1" : "0")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no readable PNG at " << shot;
    pictures[whole].assign(pixels, pixels + 3 * width * height);
    stbi_image_free(pixels);
  }
  ASSERT_EQ(pictures[0].size(), pictures[1].size());
  size_t differing = 0;
  for (size_t i = 0; i < pictures[0].size(); ++i) differing += pictures[0][i] != pictures[1][i];
  EXPECT_EQ(differing, 0u);
}

// The countdown reads over anything, a white van's roof included: across
// the digit, every stroke stands in a dark rim several pixels wide (its
// outline and, to the lower right, its shadow) between it and the bright
// roof (7 px now, 2 px when a thin edge let white digits melt into the paint).
TEST(WindowRun, TheCountdownStandsInADarkRimOverAWhiteRoof) {
  const std::string xvfbRun = FindOnPath("xvfb-run");
  if (xvfbRun.empty()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir data;
  const std::string shot = data.path + "/shot.png";
  // 0.67 s in: the "3" has popped to its full size over the van (vehicle 5).
  ProcessResult run = RunProcess(
      xvfbRun,
      {"-a", "-s", "-screen 0 1280x720x24", VELMORA_BINARY, "--fps", "15", "--frames", "10", "--screenshot",
       shot, "--mode", "1", "--level", "0", "--vehicle", "5", "--data-dir", data.path},
      {"VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR, "SDL_AUDIODRIVER=dummy",
       "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr) << "no readable PNG at " << shot;
  ASSERT_EQ(width, 1280);
  ASSERT_EQ(height, 720);
  const auto lum = [&](int x, int y) {
    const unsigned char* p = pixels + 3 * (y * width + x);
    return 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2];
  };
  // Rows through the lower half of the digit, where the roof is behind it:
  // the widest dark run with bright pixels on both sides of it.
  std::vector<int> rims;
  for (int y = 300; y <= 350; y += 5) {
    int widest = 0, run = 0;
    bool brightBefore = false;
    for (int x = 560; x < 720; ++x) {
      const float l = lum(x, y);
      if (l < 80.0f) {
        ++run;
      } else {
        if (l > 150.0f) {
          if (brightBefore && run > widest) widest = run;
          brightBefore = true;
        }
        run = 0;
      }
    }
    rims.push_back(widest);
  }
  stbi_image_free(pixels);
  std::sort(rims.begin(), rims.end());
  std::string all;
  for (int r : rims) all += std::to_string(r) + " ";
  EXPECT_GE(rims[rims.size() / 2], 5) << "dark rims across the rows (pixels): " << all;
}

}  // namespace
