// The level grids' pictures: one per level file, rendered by the game
// (tools/render_thumbnails), committed, and shown on the level's own tile.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "gameplay/content/ContentTemplates.h"
#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/HomeSceneParts.h"
#include "tests/gameplay/content/ContentTestSupport.h"

namespace {

struct PngSize {
  uint32_t width = 0, height = 0;
};

// The size a PNG file states in its header; zero when it is not a PNG.
PngSize SizeOfPng(const std::string& bytes) {
  static const std::string kSignature = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 24 || bytes.compare(0, 8, kSignature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return {};
  auto word = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {word(16), word(20)};
}

std::string Picture(const std::string& folder, int index) {
  std::string file = "thumbnails/";
  file.append(folder).append(index < 10 ? "/0" : "/").append(std::to_string(index)).append(".png");
  return file;
}

// The pictures named by the tiles' faces, wherever in the face they sit.
std::string PictureOnTile(const platform::Ref<platform::Button>& tile) {
  platform::Transform& face = tile->GetTransform().GetChild(0);
  for (platform::Transform* child : face.Children())
    if (auto* image = child->GetObject().GetComponent<platform::Image>())
      if (image->sprite.find("thumbnails/") == 0) return image->sprite;
  return "";
}

}  // namespace

TEST_F(ShippedContent, EveryLevelHasItsPictureOnItsOwnTile) {
  platform::Engine engine;
  platform::Object& canvas = engine.CreateObject("Canvas");
  LevelSelection& grid = HomeScene::BuildLevelGrid(engine, canvas);
  const struct {
    const char* folder;
    const std::vector<platform::Ref<platform::Button>>& tiles;
  } modes[] = {{"city", grid.levelButtons}, {"port", grid.levelButtonsPort}};
  for (const auto& mode : modes) {
    const int levels = CountLevelFiles(mode.folder);
    ASSERT_EQ(static_cast<size_t>(levels), mode.tiles.size()) << mode.folder;
    for (int i = 0; i < levels; ++i) {
      const std::string file = Picture(mode.folder, i);
      SCOPED_TRACE(file);
      const platform::Resources::ReadResult bytes = platform::Resources::ReadText(file);
      ASSERT_TRUE(bytes) << bytes.error;
      const PngSize size = SizeOfPng(*bytes.text);
      EXPECT_EQ(size.width, 192u);
      EXPECT_EQ(size.height, 120u);
      EXPECT_EQ(PictureOnTile(mode.tiles[static_cast<size_t>(i)]), file);
    }
  }
}
