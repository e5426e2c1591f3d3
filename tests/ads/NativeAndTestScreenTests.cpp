// The native ad panel, the ad test panel and the shell's two test screens.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "ads/AdsIds_Kest.h"
#include "ads/Native_AdsController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using Status = Native_AdsController::AdStatus;

namespace {

// Changes the networks only: the world stays reachable, with a 10 ms ping and the policy accepted.
AdsWorld::Options With(const char* ads) {
  AdsWorld::Options o;
  o.ads = ads;
  return o;
}

// A native ad panel laid out by hand: picture, texts, call to action.
struct NativePanel {
  // The root stays inactive while the parts are wired up, so the controller is not enabled with
  // its pointers unset. A test activates Root() when it is ready.
  explicit NativePanel(AdsWorld& world) {
    platform::Engine& e = world.engine;
    platform::Object& root = e.CreateObject("NativeRoot");
    root.SetActive(false);
    controller = root.AddComponent<Native_AdsController>();
    platform::Object& panel = e.CreateObject("NativePanel", &root.GetTransform());
    controller->nativePanel = &panel;
    controller->mainImage = e.CreateObject("Image", &panel.GetTransform()).AddComponent<platform::Image>();
    // A marker value: a test can tell whether the ad replaced the picture or left it alone.
    controller->mainImage->sprite = "before";
    controller->headline = e.CreateObject("Headline", &panel.GetTransform()).AddComponent<platform::Text>();
    controller->mainBodyText = e.CreateObject("Body", &panel.GetTransform()).AddComponent<platform::Text>();
    controller->adChoice = e.CreateObject("Choices", &panel.GetTransform()).AddComponent<platform::Image>();
    platform::Object& cta = e.CreateObject("CallToAction", &panel.GetTransform());
    controller->text_btn =
        e.CreateObject("CallToActionText", &cta.GetTransform()).AddComponent<platform::Text>();
  }
  platform::Object& Root() { return controller->GetObject(); }
  // Reads the panel's own flag, which is separate from the root's, so it tells what was done to
  // the panel itself.
  bool Shown() { return controller->nativePanel->ActiveSelf(); }
  Native_AdsController* controller;
};

}  // namespace

TEST(NativeAd, OneRequestWhileOneIsUnderWayAndThePanelShowsWhenItArrives) {
  AdsWorld world(With(R"({"A": {"native": {"latency": 0.5}}})"));
  NativePanel native(world);
  native.Root().SetActive(true);
  // Five frames are about 0.08 s, well inside the 0.5 s latency, so the request is still under way
  // when the root is switched off and on.
  world.Frames(5);
  native.Root().SetActive(false);
  native.Root().SetActive(true);
  EXPECT_EQ(native.controller->requests, 1);
  EXPECT_EQ(native.controller->adStatus, Status::Progress);
  EXPECT_FALSE(native.Shown());
  // With the five before, 35 frames make about 0.55 s, just past the latency.
  world.Frames(30);
  EXPECT_EQ(native.controller->adStatus, Status::Loaded);
  EXPECT_TRUE(native.Shown());
  EXPECT_FALSE(native.controller->headline->text.empty());
  EXPECT_EQ(native.controller->mainImage->sprite.rfind("ad:", 0), 0u);
  EXPECT_EQ(native.controller->adChoice->sprite, "ad:choices");
  // The fixture puts no Button on this object, so finding one shows that it was added while the ad
  // was being filled in.
  ASSERT_TRUE(native.controller->GetObject().FindChild("CallToAction")->GetComponent<platform::Button>())
      << "the text's parent became the ad's call to action";
}

TEST(NativeAd, AnAdWithoutImagesKeepsThePictureAndFillsTheRest) {
  AdsWorld world(With(R"({"A": {"native": {"images": false}}})"));
  NativePanel native(world);
  native.Root().SetActive(true);
  world.Frames(3);
  EXPECT_TRUE(native.Shown());
  EXPECT_EQ(native.controller->mainImage->sprite, "before");
  EXPECT_FALSE(native.controller->headline->text.empty());
  EXPECT_FALSE(native.controller->mainBodyText->text.empty());
  EXPECT_FALSE(native.controller->text_btn->text.empty());
}

TEST(NativeAd, AFailedRequestLeavesThePanelHiddenUntilTheNextEnableAsksAgain) {
  // The list is used up one entry per request: the first fails, the second fills.
  AdsWorld world(With(R"({"A": {"native": {"fill": ["fail", "fill"]}}})"));
  NativePanel native(world);
  native.Root().SetActive(true);
  world.Frames(3);
  EXPECT_EQ(native.controller->adStatus, Status::Failed);
  EXPECT_FALSE(native.Shown());
  EXPECT_EQ(native.controller->requests, 1) << "no retry of its own";
  // A new enable is what starts the second request; the frames after it let the answer arrive.
  native.Root().SetActive(false);
  native.Root().SetActive(true);
  world.Frames(3);
  EXPECT_EQ(native.controller->requests, 2);
  EXPECT_TRUE(native.Shown());
}

TEST(TestScreens, TheMenusScreenSwitchesPanelsAndItsPlacementsRun) {
  AdsWorld world;
  world.engine.LoadScene("AdsTest");
  world.Frames(3);
  platform::Object* menu = world.engine.FindObject("MainMenuPannel");
  platform::Object* selection = world.engine.FindObject("selectionPannel");
  ASSERT_TRUE(menu && selection);
  EXPECT_TRUE(menu->ActiveSelf());
  // The count belongs to the class, not to this world, so a value of 1 also relies on it having
  // stood at zero before the panel's placement ran.
  EXPECT_EQ(AdsIds_Kest::adsCount, 1) << "the main menu panel's placement ran";
  EXPECT_TRUE(world.Clicked("BtnSelection"));
  EXPECT_FALSE(menu->ActiveSelf());
  EXPECT_TRUE(selection->ActiveSelf());
  // No frame runs between the click and this check, so the selection's placement has to count
  // within the click itself.
  EXPECT_EQ(AdsIds_Kest::adsCount, 2);
  world.UntilAdsClosed();  // the selection's ad covered the screen its click left
  EXPECT_TRUE(world.Clicked("BtnMainMenu"));
  EXPECT_TRUE(menu->ActiveSelf());
  EXPECT_FALSE(selection->ActiveSelf());
  // Every ad call has its button.
  for (const char* button : {"TestNetworkAInterstitial", "TestNetworkBInterstitial",
                             "TestNetworkCInterstitial", "BannerRequest", "NativeAdsCall"}) {
    // The button before may have put a full-screen ad up, and a covered screen takes no clicks.
    // When nothing is showing this runs no frames.
    world.UntilAdsClosed();
    EXPECT_TRUE(world.Clicked(button)) << button;
  }
  world.Frames(2);
  EXPECT_NE(world.engine.FindObject("AdBanner"), nullptr);
  EXPECT_TRUE(world.Clicked("BtnGamePlay"));
  // The scene is checked one frame after the click, which gives the change time to take effect.
  world.Frames(1);
  EXPECT_EQ(world.engine.ActiveScene().name, "GamePlay");
}

TEST(TestScreens, TheGameplayScreensSuccessThenBackShowsThePlayPanelAgain) {
  AdsWorld world;
  world.engine.LoadScene("GamePlay");
  world.Frames(2);
  platform::Object* gameOn = world.engine.FindObject("gameOn");
  ASSERT_TRUE(gameOn);
  EXPECT_TRUE(world.Clicked("btnGameSuccess"));
  EXPECT_TRUE(world.engine.FindObject("gameSuccessPannel")->ActiveSelf());
  EXPECT_FALSE(gameOn->ActiveSelf());
  // The success panel is up at once, but its placement gets a few frames to have its connectivity
  // check answered before the count is read.
  world.Frames(3);
  EXPECT_EQ(AdsIds_Kest::adsCount, 1) << "the end-of-run placement ran";
  world.UntilAdsClosed();
  // Back has to hide all three result panels, not just the one that was open, and bring the play
  // panel back.
  EXPECT_TRUE(world.Clicked("btnBack"));
  for (const char* panel : {"pasuePannel", "gameOverPannel", "gameSuccessPannel"})
    EXPECT_FALSE(world.engine.FindObject(panel)->ActiveSelf()) << panel;
  EXPECT_TRUE(gameOn->ActiveSelf());
  EXPECT_TRUE(world.Clicked("btnPause"));
  // Pausing may bring up an ad as well, so the screen is cleared before the next button is
  // pressed.
  world.UntilAdsClosed();
  EXPECT_TRUE(world.Clicked("btnBackMainMenu"));
  world.Frames(1);
  // Leaving through the pause panel must land on the scene with build index 1, not on the boot
  // scene at 0.
  EXPECT_EQ(world.engine.ActiveScene().buildIndex, 1);
}
