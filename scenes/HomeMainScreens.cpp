/*
 * Builds the main menu's screens from code: the main panel and the mode panel in BuildMainScreens,
 * and the settings, quit and policy cards in BuildOverlays. Each builder creates its objects under
 * the canvas, stores the ones needed later in the MainMenu or Settings fields, and binds the
 * buttons to methods of those two components. The menu must therefore exist before either call,
 * while Settings is created here on its own panel. Later siblings draw over earlier ones, so the
 * order of creation matters, both between the cards and inside them.
 */
#include <string>

#include "menus/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/AdPlacements.h"
#include "scenes/HomeSceneParts.h"
#include "scenes/UiBuilder.h"
#include "shell/Languages.h"
#include "shell/LocalizedText.h"
#include "shell/Settings.h"

using platform::Engine;
using platform::Object;
using UiBuilder::Bind;
namespace Anchors = UiBuilder::Anchors;
namespace Colors = UiBuilder::Colors;

namespace HomeScene {

namespace {

constexpr glm::vec2 kFull{1280, 720};

// A centred container of the full layout size. Offsets of its children count from the anchor with
// y upward, so something hung from the top has a negative y and something standing on the bottom a
// positive one.
Object& Layer(Engine& engine, Object& canvas, const char* name) {
  return UiBuilder::Element(engine, &canvas, name, {Anchors::Centre, {0, 0}, kFull});
}

void Logo(Engine& engine, Object& panel) {
  platform::Text& logo = UiBuilder::Localize(
      UiBuilder::Label(engine, &panel, "Logo", {Anchors::TopLeft, {250, -66}, {440, 88}, {0.5f, 0.5f}},
                       "VELMORA", 72.0f),
      "brand.name");
  logo.color = Colors::Highlight;
  UiBuilder::TitleGradient(logo);
  UiBuilder::Localize(UiBuilder::Label(engine, &panel, "LogoTagline",
                                       {Anchors::TopLeft, {250, -132}, {440, 36}}, "PARK  &  DRIVE", 24.0f),
                      "menu.tagline");
}

void BuildMainPanel(Engine& engine, Object& canvas, MainMenu& menu) {
  Object& panel = Layer(engine, canvas, "MainPanel");
  // This panel is left active, unlike the mode panel, so it is the one of the two that shows
  // first.
  menu.mainPanel = &panel;
  AddAdPlacement(engine, panel, Adscaller_Kest::AdLocation::MainMenu);
  Logo(engine, panel);
  menu.coinsText =
      &UiBuilder::CoinPill(engine, &panel, "CoinDisplay", {Anchors::TopRight, {-150, -60}, {240, 72}});
  // The caption is a child named after the button plus " Caption". The lookup result is used
  // directly, so the button's name and the string in FindChild have to change together. The same
  // holds for the other caption lookups below.
  UiBuilder::Localize(UiBuilder::Button(engine, &panel, "Play", {Anchors::Bottom, {0, 250}, {440, 140}},
                                        "PLAY", Colors::Primary, Bind(&menu, &MainMenu::Play)),
                      "menu.play")
      .GetObject()
      .FindChild("Play Caption")
      ->GetComponent<platform::Text>()
      ->fontSize = 64.0f;
  // Round buttons along the bottom edge; the store, achievements and daily
  // prizes follow them (HomeRewards.cpp).
  struct Round {
    // Names the button after the MainMenu method it calls. The symbol flag decides how icon is
    // read: true means text to draw, such as a star character, and false means the name of a
    // picture, such as "gear".
    const char* operation;
    const char* icon;
    void (MainMenu::*call)();
    bool symbol;
    const char* caption;
    const char* captionKey;
  };
  const Round rounds[] = {
      {"OpenSettings", "gear", &MainMenu::OpenSettings, false, "Settings", "menu.settings"},
      {"RateUs", "\u2605", &MainMenu::RateUs, true, "Rate Us", "menu.rate"},
      {"MoreGame", "\u2022\u2022\u2022", &MainMenu::MoreGame, true, "More Games", "menu.more"},
      {"OpenPrivacyPolicy", "i", &MainMenu::OpenPrivacyPolicy, true, "Privacy", "menu.privacy"}};
  int slot = 0;
  // The entries take slots 0 to 3 from the left in array order. A new entry moves into the next
  // place along the edge, which must then be free of the buttons that follow this row.
  for (const Round& r : rounds) {
    const UiBuilder::Rect rect{
        Anchors::BottomLeft, {RoundButtonX(slot++), 90}, {kRoundButtonSize, kRoundButtonSize}};
    if (r.symbol)
      UiBuilder::SymbolButton(engine, &panel, r.operation, rect, r.icon, Colors::Secondary,
                              Bind(&menu, r.call));
    else
      UiBuilder::IconButton(engine, &panel, r.operation, rect, r.icon, Colors::Secondary,
                            Bind(&menu, r.call));
    UiBuilder::RoundCaption(engine, &panel, r.operation, rect, r.caption, r.captionKey);
  }
  // Quit hangs from the right corner, outside the slot count, so adding round buttons on the left
  // does not move it.
  const UiBuilder::Rect quit{Anchors::BottomRight, {-90, 90}, {kRoundButtonSize, kRoundButtonSize}};
  UiBuilder::IconButton(engine, &panel, "Quit", quit, "power", Colors::Fail, Bind(&menu, &MainMenu::Quit));
  UiBuilder::RoundCaption(engine, &panel, "Quit", quit, "Quit", "quit.quit");
}

// What differs between the mode cards. Each text comes as a pair: the English wording to start
// with and the key its translation is found under.
struct ModeLook {
  const char* title;
  const char* titleKey;
  const char* detail;
  const char* detailKey;
  glm::vec4 color;
};

// The mode number is what SelectMode receives and is part of the button's name, while the large
// faint number on the card is one higher: mode 2 is named "SelectMode2" and shows "3". The
// built-in caption stays empty because the card carries three labels of its own. The title box
// spans y from 0 to -84 and the detail box from -97 to -133, so a title of two lines stays clear
// of the detail.
void ModeCard(Engine& engine, Object& panel, MainMenu& menu, int mode, float x, const ModeLook& look) {
  const std::string operation = "SelectMode" + std::to_string(mode);
  platform::Button& card =
      UiBuilder::Button(engine, &panel, operation, {Anchors::Centre, {x, 10}, {340, 320}}, "", look.color,
                        Bind(&menu, &MainMenu::SelectMode, mode));
  Object& o = card.GetObject();
  UiBuilder::Label(engine, &o, operation + " Number", {Anchors::Centre, {0, 70}, {300, 110}},
                   std::to_string(mode + 1), 96.0f)
      .color = {1, 1, 1, 0.35f};
  // Room for two lines, so a long translation wraps at the size every card's
  // title has instead of shrinking on its own.
  UiBuilder::Localize(UiBuilder::Label(engine, &o, operation + " Title",
                                       {Anchors::Centre, {0, -42}, {310, 84}}, look.title, 34.0f),
                      look.titleKey);
  UiBuilder::Localize(UiBuilder::Label(engine, &o, operation + " Detail",
                                       {Anchors::Centre, {0, -115}, {310, 36}}, look.detail, 26.0f, false),
                      look.detailKey);
}

void BuildModePanel(Engine& engine, Object& canvas, MainMenu& menu) {
  Object& panel = Layer(engine, canvas, "ModePanel");
  menu.modePanel = &panel;
  UiBuilder::Localize(UiBuilder::Label(engine, &panel, "ModeTitle", {Anchors::Top, {0, -70}, {800, 80}},
                                       "Choose a Mode", 56.0f),
                      "mode.title");
  UiBuilder::SymbolButton(engine, &panel, "BackFromModeSelection", {Anchors::TopLeft, {80, -70}, {96, 96}},
                          "\u2190", Colors::Secondary, Bind(&menu, &MainMenu::BackFromModeSelection));
  // Cards are 340 wide and 380 apart, which leaves 40 between them and puts the outer edges at
  // 550, inside the half width of 640.
  ModeCard(engine, panel, menu, 0, -380,
           {"Free Drive", "mode.free", "Roam the town", "mode.free.detail", Colors::Secondary});
  // The level counts here and on the next card are plain text. They match the 25 and 40 that
  // BuildLevelGrid passes to Grid, so a change there has to be repeated here and in the
  // translations.
  ModeCard(engine, panel, menu, 1, 0,
           {"City Parking", "mode.city", "25 levels", "mode.city.detail", Colors::Primary});
  ModeCard(engine, panel, menu, 2, 380,
           {"Port Cargo", "mode.port", "40 levels", "mode.port.detail", {0.85f, 0.45f, 0.1f, 1.0f}});
  UiBuilder::Localize(
      UiBuilder::Button(engine, &panel, "OpenBikesPanel", {Anchors::Bottom, {0, 90}, {360, 100}}, "Garage",
                        Colors::Secondary, Bind(&menu, &MainMenu::OpenBikesPanel)),
      "mode.garage");
  panel.SetActive(false);
}

// One row of the settings card: a caption at the left and its controls. A
// long caption takes two lines rather than a smaller type.
void RowLabel(Engine& engine, Object& card, const char* name, float y, const char* text, const char* key) {
  // The box spans x from -350 to -150, which ends just before the leftmost highlight frame at
  // -142, so a wider label would run under the controls.
  UiBuilder::Localize(
      UiBuilder::Label(engine, &card, name, {Anchors::Centre, {-250, y}, {200, 84}}, text, 30.0f), key);
}

// The settings card; its top row holds the lesson button, the title and the
// close button (the card's own, 88 px, 18 px in).
constexpr glm::vec2 kSettingsCard{820.0f, 680.0f};
// Both values feed the button and the width of the title beside it, so moving the button moves the
// title's left limit too.
constexpr glm::vec2 kLessonAt{150.0f, -62.0f}, kLessonSize{236.0f, 76.0f};
// The rows of the settings card, top to bottom.
constexpr float kQualityRow = 190.0f, kAutoScaleRow = 85.0f, kSteeringRow = -40.0f, kVolumeRow = -152.0f,
                kLanguageRow = -262.0f;

// A pill button of the card with an amber frame behind it, shown while it is the choice.
platform::Button& HighlightedButton(Engine& engine, Object& card, Settings& settings, const char* operation,
                                    void (Settings::*call)(), const char* caption, const char* captionKey,
                                    glm::vec2 at, platform::Ref<Object>& highlight) {
  // Leaves the frame in highlight, a field of Settings passed by reference, so that the component
  // can show and hide it later. The frame is made before the button and so lies behind it. At 164
  // by 104 and 2 lower than the button, it stands out 7 at each side, 6 above and 10 below.
  const UiBuilder::Rect rect{Anchors::Centre, at, {150, 88}};
  // The highlight is an amber frame behind the button, shown when it is the choice.
  Object& frame =
      UiBuilder::Panel(engine, &card, std::string(operation) + " Highlight",
                       {rect.anchor, rect.offset + glm::vec2(0, -2), rect.size + glm::vec2(14, 16)},
                       Colors::Highlight, "pill")
          .GetObject();
  frame.SetActive(false);
  highlight = &frame;
  platform::Button& button = UiBuilder::Localize(
      UiBuilder::Button(engine, &card, operation, rect, caption, Colors::Secondary, Bind(&settings, call)),
      captionKey);
  button.GetObject()
      .FindChild(std::string(operation) + " Caption")
      ->GetComponent<platform::Text>()
      ->fontSize = 30.0f;
  return button;
}

// Fixes the row for the quality presets, so only x varies. At -60, 110 and 280 the 164 wide frames
// are 6 apart, which leaves no room for wider buttons.
void QualityButton(Engine& engine, Object& card, Settings& settings, const char* operation,
                   void (Settings::*call)(), const char* caption, const char* captionKey, float x,
                   platform::Ref<Object>& highlight) {
  HighlightedButton(engine, card, settings, operation, call, caption, captionKey, {x, kQualityRow},
                    highlight);
}

// The automatic render scale: one toggle under the presets that reads "On" or
// "Off" (lit while on), and a line saying what it does.
void AutoScaleRow(Engine& engine, Object& card, Settings& settings) {
  RowLabel(engine, card, "AutoScaleLabel", kAutoScaleRow, "Auto resolution", "settings.autoscale");
  // "On" is only the text the toggle is built with; the real state is not read here.
  platform::Button& toggle =
      HighlightedButton(engine, card, settings, "ToggleAutoRenderScale", &Settings::ToggleAutoRenderScale,
                        "On", "settings.on", {-60, kAutoScaleRow}, settings.autoRenderScaleImage);
  // Settings keeps the caption's LocalizedText rather than its plain Text, because the wording has
  // to switch between two translated strings and still follow the language.
  settings.autoRenderScaleCaption =
      toggle.GetObject().FindChild("ToggleAutoRenderScale Caption")->GetComponent<LocalizedText>();
  UiBuilder::Localize(
      UiBuilder::Label(engine, &card, "AutoScaleDetail", {Anchors::Centre, {195, kAutoScaleRow}, {320, 80}},
                       "Lowers the resolution while the game runs slow", 24.0f, false),
      "settings.autoscale.detail");
}

// Like HighlightedButton, but taller, with a picture above the caption. The button's own caption
// is left empty and a separate label is placed below the icon. The frame goes into highlight and
// the icon is returned, so Settings holds both parts of each scheme. The frame is again made
// first, to lie behind the button.
platform::Ref<platform::Image> SchemeButton(Engine& engine, Object& card, Settings& settings,
                                            const char* operation, void (Settings::*call)(), const char* icon,
                                            const char* caption, const char* captionKey, float x,
                                            platform::Ref<Object>& highlight) {
  Object& frame = UiBuilder::Panel(engine, &card, std::string(operation) + " Highlight",
                                   {Anchors::Centre, {x, kSteeringRow - 2}, {164, 136}}, Colors::Highlight)
                      .GetObject();
  frame.SetActive(false);
  highlight = &frame;
  platform::Button& button =
      UiBuilder::Button(engine, &card, operation, {Anchors::Centre, {x, kSteeringRow}, {150, 120}}, "",
                        Colors::Secondary, Bind(&settings, call));
  Object& o = button.GetObject();
  auto& image = UiBuilder::Panel(engine, &o, std::string(operation) + " Icon",
                                 {Anchors::Centre, {0, 14}, {64, 64}}, Colors::White, icon);
  UiBuilder::Localize(UiBuilder::Label(engine, &o, std::string(operation) + " Caption",
                                       {Anchors::Centre, {0, -38}, {150, 36}}, caption, 24.0f),
                      captionKey);
  return &image;
}

void BuildSettingsPanel(Engine& engine, Object& canvas, MainMenu& menu) {
  Object& panel = UiBuilder::Card(engine, canvas, "SettingsPanel", "Settings", Colors::White, kSettingsCard);
  UiBuilder::Localize(UiBuilder::CardTitle(panel), "settings.title");
  menu.settingsPanel = &panel;
  // Added before the rows, because their buttons bind to this component and their frames are
  // written straight into its fields.
  auto* settings = panel.AddComponent<Settings>();
  // The rows go on the inner card, which is found by the panel's name plus " Card". Renaming the
  // panel means changing this string as well.
  Object& card = *panel.FindChild("SettingsPanel Card");
  RowLabel(engine, card, "QualityLabel", kQualityRow, "Graphics", "settings.graphics");
  QualityButton(engine, card, *settings, "SetLowQuality", &Settings::SetLowQuality, "Low", "settings.low",
                -60, settings->lowQualityImage);
  QualityButton(engine, card, *settings, "SetMediumQuality", &Settings::SetMediumQuality, "Medium",
                "settings.medium", 110, settings->mediumQualityImage);
  QualityButton(engine, card, *settings, "SetHighQuality", &Settings::SetHighQuality, "High", "settings.high",
                280, settings->highQualityImage);
  AutoScaleRow(engine, card, *settings);
  // The schemes steer with what is on the screen; the keys of a desktop always steer.
  UiBuilder::Localize(
      UiBuilder::Label(engine, &card, "ControlsLabel",
                       {Anchors::Centre, {-250, kSteeringRow + 18}, {200, 44}}, "Steering", 30.0f),
      "settings.steering");
  UiBuilder::Localize(UiBuilder::Label(engine, &card, "ControlsDetail",
                                       {Anchors::Centre, {-250, kSteeringRow - 30}, {200, 50}},
                                       "For the on-screen controls", 20.0f, false),
                      "settings.steering.detail");
  settings->buttonsImage =
      SchemeButton(engine, card, *settings, "SetButtonsControl", &Settings::SetButtonsControl, "icon_buttons",
                   "Buttons", "settings.buttons", -60, settings->buttonsHighlight);
  settings->tiltImage = SchemeButton(engine, card, *settings, "SetTiltControl", &Settings::SetTiltControl,
                                     "icon_tilt", "Tilt", "settings.tilt", 110, settings->tiltHighlight);
  settings->steeringImage =
      SchemeButton(engine, card, *settings, "SetSteeringnsControl", &Settings::SetSteeringnsControl,
                   "icon_wheel", "Wheel", "settings.wheel", 280, settings->steeringHighlight);
  RowLabel(engine, card, "SoundLabel", kVolumeRow, "Volume", "settings.volume");
  platform::Slider& slider =
      UiBuilder::Slider(engine, &card, "SoundSlider", {Anchors::Centre, {110, kVolumeRow}, {500, 70}});
  // The slider's new value is dropped, since SetSound takes no argument; Settings has the slider
  // itself through soundSlider, set just below. The callback holds a Ref and tests it, so a change
  // that arrives after the component is gone does nothing.
  slider.onValueChanged.push_back([ref = platform::Ref<Settings>(settings)](float) {
    if (ref) ref->SetSound();
  });
  settings->soundSlider = &slider;
  // Across the title from the close button: the first lesson once more.
  platform::Button& lesson = UiBuilder::Localize(
      UiBuilder::Button(engine, &card, "ReplayLesson", {Anchors::TopLeft, kLessonAt, kLessonSize},
                        "Replay Lesson", Colors::Secondary, Bind(settings, &Settings::ReplayLesson)),
      "settings.lesson");
  lesson.GetObject().FindChild("ReplayLesson Caption")->GetComponent<platform::Text>()->fontSize = 26.0f;
  UiBuilder::CardCloseButton(engine, card, "CloseSettings", Bind(&menu, &MainMenu::CloseSettings));
  // The title stands between the two buttons of its row, 12 px clear of each,
  // so "Einstellungen" shrinks a little instead of running under the lesson.
  if (auto* rect = UiBuilder::CardTitle(panel).GetObject().GetComponent<platform::RectTransform>()) {
    // Both limits are measured from the card's centre. Left is -410 + 150 + 118 + 12 = -130 and
    // right is 410 - 18 - 88 - 12 = 292, so the title becomes 422 wide and is centred at x = 81.
    // The 18 and 88 repeat the close button's inset and size, and have to follow it if it changes.
    const float left = -kSettingsCard.x * 0.5f + kLessonAt.x + kLessonSize.x * 0.5f + 12.0f;
    const float right = kSettingsCard.x * 0.5f - 18.0f - 88.0f - 12.0f;
    rect->offset.x = 0.5f * (left + right);
    rect->size.x = right - left;
  }
  // Last on the card, so its list opens over the rows above it.
  RowLabel(engine, card, "LanguageLabel", kLanguageRow, "Language", "settings.language");
  // The entries appear in the order of kLanguageNames, so a language added to that list shows up
  // here without a change.
  UiBuilder::Dropdown(engine, &card, "LanguageDropdown", {Anchors::Centre, {110, kLanguageRow}, {360, 72}},
                      {kLanguageNames.begin(), kLanguageNames.end()}, true);
}

// Asks before leaving. The power button on the main panel calls MainMenu::Quit, while the two
// answers here call QuitNo and QuitYes, so the request and the decision stay separate operations.
void BuildQuitPanel(Engine& engine, Object& canvas, MainMenu& menu) {
  Object& panel = UiBuilder::Card(engine, canvas, "QuitPanel", "Leave Velmora?", Colors::White, {700, 380});
  UiBuilder::Localize(UiBuilder::CardTitle(panel), "quit.title");
  menu.quitPanel = &panel;
  UiBuilder::Localize(UiBuilder::Label(engine, &panel, "QuitText", {Anchors::Centre, {0, 30}, {620, 50}},
                                       "Your progress is saved.", 30.0f, false),
                      "quit.text");
  UiBuilder::Localize(UiBuilder::Button(engine, &panel, "QuitNo", {Anchors::Centre, {-150, -90}, {260, 100}},
                                        "Stay", Colors::Primary, Bind(&menu, &MainMenu::QuitNo)),
                      "quit.stay");
  // Shares the "quit.quit" key with the caption under the main panel's power button, so one
  // translation has to suit both places.
  UiBuilder::Localize(UiBuilder::Button(engine, &panel, "QuitYes", {Anchors::Centre, {150, -90}, {260, 100}},
                                        "Quit", Colors::Fail, Bind(&menu, &MainMenu::QuitYes)),
                      "quit.quit");
}

void BuildPolicyPanel(Engine& engine, Object& canvas, MainMenu& menu) {
  Object& panel =
      UiBuilder::Card(engine, canvas, "PolicyPanel", "Welcome to Velmora", Colors::Highlight, {860, 560});
  UiBuilder::Localize(UiBuilder::CardTitle(panel), "policy.title");
  menu.policyPanel = &panel;
  UiBuilder::Localize(
      UiBuilder::Label(
          engine, &panel, "PolicyText", {Anchors::Centre, {0, 80}, {760, 150}},
          "Your progress and settings stay on this device. Please read and accept our privacy policy "
          "to play.",
          30.0f, false),
      "policy.text");
  // The main panel has a button with this same name, bound to the same method. The caption search
  // starts from this button's own object, so it changes the type size here and not there.
  UiBuilder::Localize(
      UiBuilder::Button(engine, &panel, "OpenPrivacyPolicy", {Anchors::Centre, {0, -30}, {400, 72}},
                        "Read the policy", Colors::Secondary, Bind(&menu, &MainMenu::OpenPrivacyPolicy)),
      "policy.read")
      .GetObject()
      .FindChild("OpenPrivacyPolicy Caption")
      ->GetComponent<platform::Text>()
      ->fontSize = 28.0f;
  // No close button is added to this card, unlike the settings card, so its answers are Decline
  // and Accept. Accept is slightly larger and in the primary colour.
  UiBuilder::Localize(
      UiBuilder::Button(engine, &panel, "DeclinePolicy", {Anchors::Centre, {-170, -170}, {280, 100}},
                        "Decline", Colors::Secondary, Bind(&menu, &MainMenu::DeclinePolicy)),
      "policy.decline");
  UiBuilder::Localize(
      UiBuilder::Button(engine, &panel, "AcceptPolicy", {Anchors::Centre, {170, -170}, {300, 110}}, "Accept",
                        Colors::Primary, Bind(&menu, &MainMenu::AcceptPolicy)),
      "policy.accept");
}

}  // namespace

void BuildMainScreens(Engine& engine, Object& canvas, MainMenu& menu) {
  BuildMainPanel(engine, canvas, menu);
  BuildModePanel(engine, canvas, menu);
}

// The policy card is built last and so lies over the other two if they are shown together. For the
// cards to cover the main and mode panels on the same canvas, this has to run after
// BuildMainScreens.
void BuildOverlays(Engine& engine, Object& canvas, MainMenu& menu) {
  BuildSettingsPanel(engine, canvas, menu);
  BuildQuitPanel(engine, canvas, menu);
  BuildPolicyPanel(engine, canvas, menu);
}

}  // namespace HomeScene
