/*
 * Opens a settings panel built in code and compares what is stored in the preferences, what the
 * device, audio or steering flags take on, and what the panel shows. Stored values are set before
 * Open, which activates the panel and runs a frame so that it reads them; calls to the panel's
 * handlers then stand for clicks. The last tests apply stored choices without a panel. The
 * steering flags are static, so they are reset around the tests to keep one from affecting the
 * next.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DriveButton.h"
#include "shell/LocalizedText.h"
#include "shell/PrefKeys.h"
#include "shell/Settings.h"

namespace {

using platform::SteeringScheme;

// A settings panel with every field the scene sets, not yet shown.
struct SettingsPanel {
  platform::Engine engine;
  Settings* settings = nullptr;
  platform::Object* panel = nullptr;

  SettingsPanel() {
    // Static flags outlive the engine of an earlier test, so they are put back to off, the buttons
    // scheme, here.
    SteeringScheme::useTilt = SteeringScheme::useSteeringWheel = false;
    panel = &engine.CreateObject("SettingsPanel");
    // Hidden before Settings is added, so that the panel does not start up until its fields are
    // filled in and Open is called.
    panel->SetActive(false);
    settings = panel->AddComponent<Settings>();
    settings->lowQualityImage = &Highlight("Low");
    settings->mediumQualityImage = &Highlight("Medium");
    settings->highQualityImage = &Highlight("High");
    settings->buttonsImage = engine.CreateObject("ButtonsIcon").AddComponent<platform::Image>();
    settings->tiltImage = engine.CreateObject("TiltIcon").AddComponent<platform::Image>();
    settings->steeringImage = engine.CreateObject("WheelIcon").AddComponent<platform::Image>();
    settings->buttonsHighlight = &Highlight("ButtonsFrame");
    settings->tiltHighlight = &Highlight("TiltFrame");
    settings->steeringHighlight = &Highlight("WheelFrame");
    platform::Slider* slider = engine.CreateObject("SoundSlider").AddComponent<platform::Slider>();
    // Moving the slider calls SetSound, which is passed no value. The callback captures this, so a
    // SettingsPanel has to stay where it was built for as long as its engine is used.
    slider->onValueChanged.push_back([this](float) { settings->SetSound(); });
    settings->soundSlider = slider;
    settings->autoRenderScaleImage = &Highlight("AutoScale");
    platform::Object& caption = engine.CreateObject("ToggleAutoRenderScale Caption");
    caption.AddComponent<platform::Text>()->text = "On";
    settings->autoRenderScaleCaption = caption.AddComponent<LocalizedText>();
  }

  // Highlights start hidden, so a lit one has been lit by the panel.
  platform::Object& Highlight(const char* name) {
    platform::Object& o = engine.CreateObject(name);
    o.SetActive(false);
    return o;
  }
  // The panel's first showing in this visit to the menu.
  void Open() {
    panel->SetActive(true);
    engine.RunFrame(1.0 / 60.0);
  }
  bool Lit(const platform::Ref<platform::Object>& highlight) { return highlight->ActiveSelf(); }
  // One channel stands for the whole tint: a chosen scheme's icon reads 1 and an unchosen one 0.5.
  float Grey(const platform::Ref<platform::Image>& icon) { return icon->color.r; }
  std::string AutoScaleCaption() { return settings->autoRenderScaleCaption->m_text->text; }
};

struct SettingsTest : ::testing::Test, SettingsPanel {
  void TearDown() override { SteeringScheme::useTilt = SteeringScheme::useSteeringWheel = false; }
};

TEST_F(SettingsTest, OpeningShowsTheStoredChoicesAndAppliesThem) {
  engine.Prefs().SetInt(PrefKeys::QualityLevel, 1);
  engine.Prefs().SetInt(PrefKeys::Controls, 1);
  engine.Prefs().SetFloat(PrefKeys::Sound, 0.4f);
  Open();
  EXPECT_TRUE(Lit(settings->lowQualityImage));
  EXPECT_FALSE(Lit(settings->highQualityImage));
  EXPECT_EQ(engine.device.qualityLevel, 1);
  EXPECT_TRUE(SteeringScheme::useTilt);
  EXPECT_FALSE(SteeringScheme::useSteeringWheel);
  EXPECT_FLOAT_EQ(Grey(settings->tiltImage), 1.0f);
  EXPECT_FLOAT_EQ(Grey(settings->buttonsImage), 0.5f);
  EXPECT_FLOAT_EQ(settings->soundSlider->Value(), 0.4f);
  EXPECT_FLOAT_EQ(platform::AudioSystem::Of(engine).masterVolume, 0.4f);
}

TEST_F(SettingsTest, AbsentQualityReadsMediumAndAQualityNoPanelWritesChangesNothing) {
  Open();
  EXPECT_TRUE(Lit(settings->mediumQualityImage));
  // Medium is written back as 2, so opening the panel once turns an absent choice into a stored
  // one.
  EXPECT_EQ(engine.Prefs().GetInt(PrefKeys::QualityLevel), 2);

  platform::Engine other;
  // A stored 0 is neither absent nor one of the panel's 1, 2 and 3, so it must leave device,
  // preference and highlight alone. The device is put at 3 so that a fallback to medium would
  // show.
  other.Prefs().SetInt(PrefKeys::QualityLevel, 0);
  other.device.qualityLevel = 3;
  platform::Object& o = other.CreateObject("SettingsPanel");
  auto* s = o.AddComponent<Settings>();
  s->mediumQualityImage = &other.CreateObject("Medium");
  other.RunFrame(1.0 / 60.0);
  EXPECT_EQ(other.device.qualityLevel, 3);
  EXPECT_EQ(other.Prefs().GetInt(PrefKeys::QualityLevel), 0);
  EXPECT_TRUE(s->mediumQualityImage->ActiveSelf()) << "no highlight changes";
}

TEST_F(SettingsTest, AnUnknownSchemeMeansTheSteeringWheelAndIsStoredAsSuch) {
  engine.Prefs().SetInt(PrefKeys::Controls, 5);
  Open();
  EXPECT_EQ(engine.Prefs().GetInt(PrefKeys::Controls), 2);
  EXPECT_TRUE(SteeringScheme::useSteeringWheel);
  EXPECT_FALSE(SteeringScheme::useTilt);
  EXPECT_FLOAT_EQ(Grey(settings->steeringImage), 1.0f);
}

TEST_F(SettingsTest, EachButtonStoresAndAppliesItsChoice) {
  Open();
  settings->SetHighQuality();
  EXPECT_EQ(engine.Prefs().GetInt(PrefKeys::QualityLevel), 3);
  EXPECT_EQ(engine.device.qualityLevel, 3);
  EXPECT_TRUE(Lit(settings->highQualityImage));
  EXPECT_FALSE(Lit(settings->mediumQualityImage));
  settings->SetSteeringnsControl();
  EXPECT_EQ(engine.Prefs().GetInt(PrefKeys::Controls), 2);
  // The chosen scheme is framed as the chosen quality is, and only it.
  EXPECT_TRUE(Lit(settings->steeringHighlight));
  EXPECT_FALSE(Lit(settings->buttonsHighlight) || Lit(settings->tiltHighlight));
  settings->SetTiltControl();
  EXPECT_TRUE(Lit(settings->tiltHighlight));
  EXPECT_FALSE(Lit(settings->buttonsHighlight) || Lit(settings->steeringHighlight));
  settings->SetButtonsControl();
  EXPECT_TRUE(Lit(settings->buttonsHighlight));
  EXPECT_FALSE(Lit(settings->tiltHighlight) || Lit(settings->steeringHighlight));
  // Buttons has no flag of its own: it is stored as 0 and means that both others are off.
  EXPECT_FALSE(SteeringScheme::useTilt || SteeringScheme::useSteeringWheel);
  EXPECT_EQ(engine.Prefs().GetInt(PrefKeys::Controls), 0);
}

TEST_F(SettingsTest, TheSliderSetsTheVolumeLiveAndZeroSilencesAll) {
  engine.Prefs().SetFloat(PrefKeys::Sound, 1.0f);  // as the menu's first start leaves it
  Open();
  settings->soundSlider->SetValue(0.0f);
  EXPECT_FLOAT_EQ(engine.Prefs().GetFloat(PrefKeys::Sound), 0.0f);
  // An absent key would read as 0 as well; HasKey shows that silence is stored as a choice.
  EXPECT_TRUE(engine.Prefs().HasKey(PrefKeys::Sound));
  EXPECT_FLOAT_EQ(platform::AudioSystem::Of(engine).masterVolume, 0.0f);
  settings->soundSlider->SetValue(0.7f);
  EXPECT_FLOAT_EQ(platform::AudioSystem::Of(engine).masterVolume, 0.7f);
  settings->Back();
  EXPECT_FALSE(panel->ActiveSelf());
}

// A stored volume outside 0..1 is used clamped, and said once in the log.
TEST(StoredSound, IsClampedWhenReadAndLoggedOnceWithItsKey) {
  struct Case {
    float stored;
    float volume;
    const char* logged;  // nullptr: nothing to say
  };
  // -0.5 becomes 0 and 3 becomes 1, while the log gives the number as it was stored, before
  // clamping.
  const Case cases[] = {
      {-0.5f, 0.0f, "'Sound' = -0.5"}, {3.0f, 1.0f, "'Sound' = 3"}, {0.25f, 0.25f, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SettingsPanel panel;
    platform::LogCapture log;
    panel.engine.Prefs().SetFloat(PrefKeys::Sound, c.stored);
    // A first read here and another while the panel opens still have to give one line in the log
    // between them.
    EXPECT_FLOAT_EQ(StoredSound(panel.engine.Prefs()), c.volume);
    panel.Open();
    EXPECT_FLOAT_EQ(platform::AudioSystem::Of(panel.engine).masterVolume, c.volume);
    EXPECT_FLOAT_EQ(panel.settings->soundSlider->Value(), c.volume);
    int lines = 0;
    // The comparison adds 1 for a line that names the key and 0 for one that does not.
    for (const std::string& line : log.lines) lines += line.find("'Sound'") != std::string::npos;
    EXPECT_EQ(lines, c.logged ? 1 : 0);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
  }
}

// The automatic render scale: on unless the player turned it off; the toggle
// stores and applies each flip, and a run the command line decided keeps its
// choice while the stored one still changes.
TEST(AutoRenderScaleToggle, ShowsStoresAndAppliesTheChoice) {
  struct Case {
    const char* what;
    int stored;  // -1: absent
    bool pinned;
    bool shownOn;   // at opening
    bool deviceOn;  // after one click of the toggle
    int storedAfter;
  };
  const Case cases[] = {
      {"absent reads on, a click turns it off", -1, false, true, false, 0},
      {"stored off, a click turns it on", 0, false, false, true, 1},
      {"any other number is on", 7, false, true, false, 0},
      {"the command line's off holds for the run", 0, true, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsPanel p;
    // -1 leaves the key unwritten, which is how a player who has not chosen looks.
    if (c.stored >= 0) p.engine.Prefs().SetInt(PrefKeys::AutoRenderScale, c.stored);
    // Off to begin with, so that an on at opening must have come from the panel.
    p.engine.device.autoRenderScale = false;
    p.engine.device.autoRenderScalePinned = c.pinned;
    p.Open();
    EXPECT_EQ(p.Lit(p.settings->autoRenderScaleImage), c.shownOn);
    EXPECT_EQ(p.AutoScaleCaption(), c.shownOn ? "On" : "Off");
    EXPECT_EQ(p.engine.device.autoRenderScale, c.shownOn && !c.pinned);
    // For the pinned row the click stores 1 and the caption turns to On, while the device stays
    // off. For a stored 7, shown as on, it stores 0.
    p.settings->ToggleAutoRenderScale();
    EXPECT_EQ(p.engine.device.autoRenderScale, c.deviceOn);
    EXPECT_EQ(p.engine.Prefs().GetInt(PrefKeys::AutoRenderScale), c.storedAfter);
    EXPECT_EQ(p.Lit(p.settings->autoRenderScaleImage), c.storedAfter == 1);
    EXPECT_EQ(p.AutoScaleCaption(), c.storedAfter == 1 ? "On" : "Off");
  }
  // This test does without the fixture and its TearDown, so the steering flags that opening a
  // panel sets are reset by hand.
  SteeringScheme::useTilt = SteeringScheme::useSteeringWheel = false;
}

TEST(AutoRenderScaleAtStart, TheStoredChoiceIsAppliedWithoutThePanelUnlessTheCommandLineDecided) {
  platform::Engine engine;
  Settings::ApplyStoredAutoRenderScale(engine.Prefs(), engine.device);
  EXPECT_TRUE(engine.device.autoRenderScale) << "on for a player who never chose";
  engine.Prefs().SetInt(PrefKeys::AutoRenderScale, 0);
  Settings::ApplyStoredAutoRenderScale(engine.Prefs(), engine.device);
  EXPECT_FALSE(engine.device.autoRenderScale);
  engine.Prefs().SetInt(PrefKeys::AutoRenderScale, 1);
  engine.device.autoRenderScalePinned = true;
  // The stored 1 would turn the scale on, so its staying off shows that the pin wins over the
  // store.
  Settings::ApplyStoredAutoRenderScale(engine.Prefs(), engine.device);
  EXPECT_FALSE(engine.device.autoRenderScale);
}

TEST(SteeringSchemeAtStart, TheStoredChoiceIsAppliedWithoutThePanel) {
  struct Case {
    int stored;
    bool tilt, wheel;
  };
  for (const Case c :
       {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{-4, false, true}}) {
    // A new engine per row brings new preferences, but the flags carry over: after the row storing
    // 1 leaves tilt on, the next must switch tilt off as well as the wheel on.
    platform::Engine engine;
    engine.Prefs().SetInt(PrefKeys::Controls, c.stored);
    Settings::ApplyStoredSteeringScheme(engine.Prefs());
    EXPECT_EQ(SteeringScheme::useTilt, c.tilt) << c.stored;
    EXPECT_EQ(SteeringScheme::useSteeringWheel, c.wheel) << c.stored;
  }
  SteeringScheme::useTilt = SteeringScheme::useSteeringWheel = false;
}

}  // namespace
