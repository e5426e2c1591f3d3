/*
 * Drives UiInput with made-up pointer events and checks which buttons, sliders and pedals react.
 * The fixture builds the interface under one canvas, and presses and releases are resolved against
 * a layout computed from it at that moment. Tests therefore change the objects first and send the
 * pointer event afterwards. Pointer ids tell fingers apart, and a press stays tied to its id until
 * the release or a cancel.
 */
#include <gtest/gtest.h>

#include "platform/frontend/UiInput.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/DriveButton.h"
#include "tests/platform/ui/UiTestSupport.h"

using platform::Engine;
using platform::Object;
using platform::UiInput;

namespace {

// Window pixels at the reference size: canvas centre is (640, 360).
struct UiFixture : ::testing::Test {
  Engine engine;
  Object& canvas = UiCanvas(engine);
  UiInput input;
  std::vector<platform::UiElement> layout;

  // Rebuilds the list on each call, so a panel just shown or hidden counts for the next tap. The
  // returned reference is to the shared member, which the next call overwrites.
  const std::vector<platform::UiElement>& Layout() {
    platform::LayOutUi(engine, platform::FitCanvas({{0, 0}, {1280, 720}}), layout);
    return layout;
  }
  void Tap(glm::vec2 p) {
    input.PointerDown(0, p, Layout());
    input.PointerUp(0, p, Layout());
  }
};

TEST_F(UiFixture, TheTopMostOverlappingButtonTakesTheClick) {
  int under = 0, over = 0;
  UiButton(engine, &canvas, "Under", {0, 0}, {200, 100}, under);
  UiButton(engine, &canvas, "Over", {80, 0}, {200, 100}, over);  // drawn later, on top
  struct Case {
    glm::vec2 at;
    int under, over;
  };
  // Under covers x 540 to 740 and Over 620 to 820, so 650 lies in both. The counts run on from
  // case to case: after the first tap Under stays at 1.
  const Case cases[] = {
      {{560, 360}, 1, 0},  // only the lower one is there
      {{650, 360}, 1, 1},  // both: the upper one
      {{800, 360}, 1, 2},  // only the upper one
      {{100, 100}, 1, 2},  // empty canvas
  };
  for (const Case& c : cases) {
    Tap(c.at);
    EXPECT_EQ(under, c.under) << c.at.x;
    EXPECT_EQ(over, c.over) << c.at.x;
  }
}

TEST_F(UiFixture, PanelsBlockWhatIsUnderThemOnlyWhileShown) {
  int hud = 0, resume = 0;
  UiButton(engine, &canvas, "Pause", {0, 0}, {88, 88}, hud);
  // Covers the whole canvas and is created after the Pause button, so while shown it lies on top
  // of it.
  Object& backdrop = UiImage(engine, &canvas, "PausePanel", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  UiButton(engine, &backdrop, "Resume", {0, 200}, {400, 100}, resume);
  backdrop.SetActive(false);

  Tap({640, 360});
  EXPECT_EQ(hud, 1) << "a hidden panel neither draws nor blocks";
  backdrop.SetActive(true);
  Tap({640, 360});
  EXPECT_EQ(hud, 1) << "the dimmed backdrop catches the tap";
  Tap({640, 560});
  EXPECT_EQ(resume, 1);
}

TEST_F(UiFixture, CaptionsPassTapsToTheirButtonAndAClickNeedsTheReleaseOnIt) {
  int clicks = 0;
  platform::Button& button = UiButton(engine, &canvas, "Next", {0, 0}, {300, 110}, clicks);
  // The caption is as large as its button and is its child, so a tap at the centre meets the
  // caption first.
  UiElement(engine, &button.GetObject(), "Next Caption", {0.5f, 0.5f}, {0, 0}, {300, 110})
      .AddComponent<platform::Text>()
      ->text = "Next";

  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
  input.PointerDown(0, {640, 360}, Layout());
  EXPECT_TRUE(input.IsHeld(button.GetObject()));
  // No move event comes in between: the place of the release alone decides that this is no click.
  input.PointerUp(0, {1000, 100}, Layout());  // slid off before letting go
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(input.IsHeld(button.GetObject()));

  button.interactable = false;
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, SliderDragMapsThePointerAlongItsLongSide) {
  struct Case {
    const char* what;
    glm::vec2 size;
    float min, max;
    glm::vec2 down, drag;
    float atDown, atDrag;
  };
  // Each slider is centred on (640, 360).
  const Case cases[] = {
      {"vertical lift, bottom to top", {96, 400}, 0.0f, 2.0f, {640, 160}, {640, 460}, 0.0f, 1.5f},
      {"horizontal volume", {400, 60}, 0.0f, 1.0f, {540, 360}, {840, 360}, 0.25f, 1.0f},
      {"past the end clamps", {400, 60}, 0.0f, 1.0f, {440, 360}, {2000, 360}, 0.0f, 1.0f},
      {"a reversed range", {400, 60}, 1.0f, 0.0f, {440, 360}, {740, 360}, 1.0f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object& o = UiImage(engine, &canvas, "Slider", {0.5f, 0.5f}, {0, 0}, c.size);
    auto* slider = o.AddComponent<platform::Slider>();
    slider->SetRange(c.min, c.max);
    int downs = 0, ups = 0;
    slider->onPointerDown.push_back([&] { ++downs; });
    slider->onPointerUp.push_back([&] { ++ups; });

    input.PointerDown(3, c.down, Layout());
    EXPECT_TRUE(slider->IsPressed());
    EXPECT_NEAR(slider->Value(), c.atDown, 1e-4f);
    // A move takes no layout: the slider that was pressed follows its pointer, even to x 2000, far
    // outside its box.
    input.PointerMove(3, c.drag);
    EXPECT_NEAR(slider->Value(), c.atDrag, 1e-4f);
    input.PointerUp(3, c.drag, Layout());
    EXPECT_FALSE(slider->IsPressed());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // The slider stays under the canvas while its callbacks refer to counters that end with this
    // iteration, so it is hidden before the next case presses the same spot.
    o.SetActive(false);
  }
}

TEST_F(UiFixture, DriveButtonsStayPressedWhileAnyFingerHoldsThem) {
  Object& brake = UiImage(engine, &canvas, "Brake", {0.5f, 0.5f}, {-200, 0}, {140, 200});
  Object& gas = UiImage(engine, &canvas, "Race", {0.5f, 0.5f}, {200, 0}, {140, 200});
  auto* brakeButton = brake.AddComponent<platform::DriveButton>();
  auto* gasButton = gas.AddComponent<platform::DriveButton>();

  input.PointerDown(1, {840, 360}, Layout());
  input.PointerDown(2, {440, 360}, Layout());
  EXPECT_TRUE(gasButton->pressed);
  EXPECT_TRUE(brakeButton->pressed);
  input.PointerDown(3, {850, 380}, Layout());  // a second finger on the pedal
  // Pointer 3 still rests on the pedal, so lifting the first finger must not release it.
  input.PointerUp(1, {840, 360}, Layout());
  EXPECT_TRUE(gasButton->pressed);
  input.PointerUp(3, {850, 380}, Layout());
  EXPECT_FALSE(gasButton->pressed);
  // Pointer 2 was never lifted, so the brake is still down until this call.
  input.CancelAll();  // focus lost: nothing stays down
  EXPECT_FALSE(brakeButton->pressed);
}

}  // namespace
