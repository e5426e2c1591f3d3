/*
 * Checks UI layout from the outside in: FitCanvas turns a safe area into a frame and a scale,
 * PlaceElement puts one element inside a parent rectangle, and LayOutUi walks the object tree to
 * give a flat list of placed elements. Rectangles are in screen pixels with y pointing up, while
 * offsets and sizes are in reference pixels of a 1280 by 720 canvas. The list's order matters as
 * much as its rectangles, since parents are referred to by index.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiLayout.h"
#include "tests/platform/ui/UiTestSupport.h"

using platform::CanvasFrame;
using platform::Engine;
using platform::FitCanvas;
using platform::Object;
using platform::ScreenRect;

namespace {

// The tolerance of a thousandth of a pixel absorbs float rounding from the scaling.
void ExpectRect(const ScreenRect& r, glm::vec2 min, glm::vec2 size) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.size.x, size.x, 1e-3f);
  EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

TEST(CanvasFit, KeepsTheAspectAndFillsTheSafeArea) {
  struct Case {
    const char* screen;
    ScreenRect safe;
    float scale;
  };
  // The expected scale is the smaller of width / 1280 and height / 720. For 2400 by 1080 these are
  // 1.875 and 1.5, so 1.5 holds; for 1280 by 1024 they are 1 and about 1.42, so 1 holds.
  const Case cases[] = {
      {"reference", {{0, 0}, {1280, 720}}, 1.0f},
      {"twice as big", {{0, 0}, {2560, 1440}}, 2.0f},
      {"wide phone: height decides", {{0, 0}, {2400, 1080}}, 1.5f},
      {"tall window: width decides", {{0, 0}, {1280, 1024}}, 1.0f},
      {"notch cut off on the left", {{90, 0}, {2310, 1080}}, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const CanvasFrame frame = FitCanvas(c.safe);
    EXPECT_FLOAT_EQ(frame.scale, c.scale);
    // The frame is the whole safe area, not a 16:9 box within it: at scale 1.5 that box would be
    // just 1920 wide on the 2400 pixel phone.
    ExpectRect(frame.rect, c.safe.min, c.safe.size);
  }
}

TEST(ElementPlacement, AnchorsOffsetsAndPivotsInReferencePixels) {
  platform::Engine engine;
  Object& o = UiElement(engine, nullptr, "e", {0, 0}, {0, 0}, {100, 100});
  auto& rect = *o.GetComponent<platform::RectTransform>();
  const ScreenRect screen{{0, 0}, {1280, 720}};
  struct Case {
    const char* what;
    glm::vec2 anchor, pivot, offset, size;
    float scale;
    glm::vec2 min;
  };
  // For the pause button the anchor is (0, 720), the offset moves the pivot to (64, 656), and half
  // of 88 taken off each axis gives (20, 612). At scale 2 every term doubles.
  const Case cases[] = {
      {"pause button, top left", {0, 1}, {0.5f, 0.5f}, {64, -64}, {88, 88}, 1.0f, {20, 612}},
      {"same at twice the size", {0, 1}, {0.5f, 0.5f}, {64, -64}, {88, 88}, 2.0f, {40, 1224}},
      {"timer, top centre", {0.5f, 1}, {0.5f, 0.5f}, {0, -52}, {260, 80}, 1.0f, {510, 628}},
      {"coin pill, top right", {1, 1}, {0.5f, 0.5f}, {-150, -52}, {240, 72}, 1.0f, {1010, 632}},
      {"pivot at the bottom left", {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, 1.0f, {640, 360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rect.anchor = c.anchor;
    rect.pivot = c.pivot;
    rect.offset = c.offset;
    rect.size = c.size;
    const ScreenRect parent{screen.min, screen.size * c.scale};
    ExpectRect(platform::PlaceElement(rect, parent, c.scale), c.min, c.size * c.scale);
  }
}

TEST(ElementPlacement, FullScreenLayersStretchToAWiderCanvas) {
  platform::Engine engine;
  Object& canvas = UiCanvas(engine);
  Object& hud = UiElement(engine, &canvas, "HUD", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  Object& coins = UiElement(engine, &hud, "Coins", {1, 1}, {-150, -52}, {240, 72});
  Object& card = UiElement(engine, &hud, "Card", {0.5f, 0.5f}, {0, 0}, {768, 560});
  std::vector<platform::UiElement> layout;
  platform::LayOutUi(engine, FitCanvas({{0, 0}, {2400, 1080}}), layout);
  ASSERT_EQ(layout.size(), 4u);
  EXPECT_EQ(layout[1].object, &hud);
  // Scaled by 1.5 alone, the HUD would be 1920 wide with 240 pixels bare on each side; a centred
  // layer of the full reference size is stretched instead.
  ExpectRect(layout[1].screen, {0, 0}, {2400, 1080});
  EXPECT_TRUE(layout[1].fillsParent);
  // The corner pill follows the real corner; the card stays centred at its size.
  EXPECT_EQ(layout[2].object, &coins);
  // Works out to (1995, 948): measured from the stretched HUD's corner, with offset and half size
  // scaled by 1.5.
  ExpectRect(layout[2].screen, {2400 - 150 * 1.5f - 120 * 1.5f, 1080 - 52 * 1.5f - 36 * 1.5f}, {360, 108});
  EXPECT_EQ(layout[3].object, &card);
  ExpectRect(layout[3].screen, {1200 - 384 * 1.5f, 540 - 280 * 1.5f}, {768 * 1.5f, 560 * 1.5f});
}

TEST(UiTree, ParentsComeFirstAndOnlyVisibleUiIsLaidOut) {
  platform::Engine engine;
  Object& canvas = UiCanvas(engine);
  Object& panel = UiImage(engine, &canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 300});
  UiImage(engine, &panel, "Title", {0.5f, 1}, {0, -40}, {300, 60});
  Object& hidden = UiImage(engine, &canvas, "Hidden", {0.5f, 0.5f}, {0, 0}, {200, 200});
  UiImage(engine, &hidden, "UnderHidden", {0.5f, 0.5f}, {0, 0}, {50, 50});
  // Only the parent is switched off; UnderHidden stays active itself and must still be left out.
  hidden.SetActive(false);
  Object& plain = engine.CreateObject("Plain", &canvas.GetTransform());  // no RectTransform
  UiImage(engine, &plain, "UnderPlain", {0.5f, 0.5f}, {0, 0}, {50, 50});
  UiImage(engine, &canvas, "Last", {0, 0}, {50, 50}, {100, 100});
  engine.CreateObject("World");  // a 3D object at the root is not UI

  std::vector<platform::UiElement> layout;
  platform::LayOutUi(engine, FitCanvas({{0, 0}, {1280, 720}}), layout);
  std::vector<std::string> names;
  for (const auto& e : layout) names.push_back(e.object->Name());
  // Plain has no RectTransform, which cuts off UnderPlain too, although that one has its own.
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Panel", "Title", "Last"}));
  // Title's parent is entry 1, Panel; a root has -1. Panel's top edge is at 360 + 150 = 510, from
  // which the title below is measured.
  EXPECT_EQ(layout[2].parent, 1);
  EXPECT_EQ(layout[0].parent, -1);
  // The title hangs from the top edge of its panel.
  ExpectRect(layout[2].screen, {490, 360 + 150 - 40 - 30}, {300, 60});
}

}  // namespace

namespace {

// Ads and toasts are roots made at any time; they must still draw, and take
// pointers, above the scene's canvas.
TEST(UiLayout, RootsWithAHigherSortingOrderComeLaterWhateverTheirAge) {
  // Roots are created roughly in reverse of the expected order, so sorting by age would fail.
  Engine engine;
  Object& toast = UiImage(engine, nullptr, "Toast", {0.5f, 0.5f}, {0, 0}, {400, 80});
  toast.GetComponent<platform::RectTransform>()->sortingOrder = 1100;
  Object& ad = UiImage(engine, nullptr, "Ad", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  ad.GetComponent<platform::RectTransform>()->sortingOrder = 1000;
  // The child sets no sorting order of its own, yet must stay right behind its root and ahead of
  // the toast.
  UiImage(engine, &ad, "AdChild", {0.5f, 0.5f}, {0, 0}, {100, 100});
  UiCanvas(engine);
  UiImage(engine, nullptr, "Behind", {0.5f, 0.5f}, {0, 0}, {100, 100})
      .GetComponent<platform::RectTransform>()
      ->sortingOrder = -5;
  std::vector<platform::UiElement> layout;
  platform::LayOutUi(engine, FitCanvas({{0, 0}, {1280, 720}}), layout);
  std::vector<std::string> order;
  for (const platform::UiElement& e : layout) order.push_back(e.object->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"Behind", "Canvas", "Ad", "AdChild", "Toast"}));
}

}  // namespace
