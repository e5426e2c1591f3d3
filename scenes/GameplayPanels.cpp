/*
 * Builds the cards that interrupt a run (pause, fail, complete, two video offers, the keys card)
 * and free mode's destination banner, all on the canvas rather than in the HUD. BuildPanels calls
 * one builder per panel, the two offers sharing OfferPanel. A builder lays out its texts and
 * buttons, then stores in GameManager pointers to the parts the game later shows, hides or
 * rewrites. Control comes back the other way: a button calls a GameManager method through a Ref,
 * and does nothing once the manager is gone. The order of the calls matters, because panels made
 * later draw over earlier ones.
 */
#include <string>

#include "gameplay/GameRules.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/AdPlacements.h"
#include "scenes/GameplaySceneParts.h"
#include "shell/LocalizedText.h"

using platform::Engine;
using platform::Object;
using platform::Ref;
namespace Anchors = UiBuilder::Anchors;
namespace Colors = UiBuilder::Colors;

namespace GameplayScene {

namespace {

// Resume stands alone at the top, with Restart and Home as a pair below it: centres at -120 and
// 120 with widths of 220 leave 20 between them. The optional Keys button goes underneath, so
// leaving it out on a phone moves nothing else.
void BuildPausePanel(Engine& engine, Object& canvas, GameManager& game) {
  Ref<GameManager> ref = &game;
  Object& pause = UiBuilder::Card(engine, canvas, "PausePanel", "Paused", Colors::White);
  UiBuilder::Localize(UiBuilder::CardTitle(pause), "pause.title");
  GameButton(engine, &pause, ref, "Resume", &GameManager::Resume, {Anchors::Centre, {0, 60}, {420, 110}},
             "Resume", Colors::Primary, "common.resume");
  GameButton(engine, &pause, ref, "Restart", &GameManager::Restart,
             {Anchors::Centre, {-120, -110}, {220, 96}}, "Restart", Colors::Secondary, "common.restart");
  GameButton(engine, &pause, ref, "Home", &GameManager::Home, {Anchors::Centre, {120, -110}, {220, 96}},
             "Home", Colors::Secondary, "common.home");
  // The keys card once more; a phone has no keys to show.
  if (engine.device.runningPlatform != platform::Device::Platform::Phone)
    GameButton(engine, &pause, ref, "ShowKeys", &GameManager::ShowKeys,
               {Anchors::Centre, {0, -214}, {260, 88}}, "Keys", Colors::Secondary, "keys.title");
  // The one placement made among these panels. It runs on each enabling of the card, so code that
  // hides and shows the pause panel again also asks for another ad. The last argument is left at
  // its default, which adds the loading overlay.
  AddAdPlacement(engine, pause, Adscaller_Kest::AdLocation::Pause);
  game.pausePanel = &pause;
}

// The reason line and the coin line are only placeholders here; the game reaches them through
// failReasonLabel and coinsTextGameover when a run fails.
void BuildFailPanel(Engine& engine, Object& canvas, GameManager& game) {
  Ref<GameManager> ref = &game;
  Object& fail = UiBuilder::Card(engine, canvas, "MissionFailPanel", "Mission Failed", Colors::Fail);
  UiBuilder::Localize(UiBuilder::CardTitle(fail), "fail.title");
  // What ended the run; the game picks the line when the run fails.
  const GameRules::FailMessage& timeUp = GameRules::FailMessageOf(GameRules::FailReason::TimeUp);
  // Time-up merely gives the label a valid text and key to start with.
  platform::Text& reason =
      UiBuilder::Localize(UiBuilder::Label(engine, &fail, "FailReasonText",
                                           {Anchors::Centre, {0, 150}, {700, 56}}, timeUp.english, 36.0f),
                          timeUp.key);
  reason.color = Colors::Highlight;
  // Fetched after the Localize call above, which ties the label to a key. The game holds the
  // LocalizedText, not the Text, so that a new reason is set by key and stays translated.
  game.failReasonLabel = reason.GetObject().GetComponent<LocalizedText>();
  game.coinsTextGameover =
      &UiBuilder::Label(engine, &fail, "CoinsTextGameover", {Anchors::Centre, {0, 80}, {600, 60}}, "", 36.0f);
  // The same Restart operation as on the pause panel; only the caption and its key differ.
  GameButton(engine, &fail, ref, "Restart", &GameManager::Restart, {Anchors::Centre, {0, -40}, {420, 110}},
             "Retry", Colors::Primary, "common.retry");
  GameButton(engine, &fail, ref, "Home", &GameManager::Home, {Anchors::Centre, {0, -170}, {260, 96}}, "Home",
             Colors::Secondary, "common.home");
  game.missionFailPanel = &fail;
}

// Larger than the default card, to fit stars, two best-score lines, reward, coins and four
// buttons. In the bottom row Next spans -150 to 150 and its neighbours start at 160 on either
// side, so widening one of them by more than 10 a side makes them touch.
void BuildCompletePanel(Engine& engine, Object& canvas, GameManager& game) {
  Ref<GameManager> ref = &game;
  Object& complete =
      UiBuilder::Card(engine, canvas, "MissionCompletePanel", "Level Complete", Colors::Primary, {768, 640});
  UiBuilder::Localize(UiBuilder::CardTitle(complete), "complete.title");
  // Three stars under the title, unlit until the completion lights them.
  Object& stars = UiBuilder::Element(engine, &complete, "Stars", {Anchors::Centre, {0, 182}, {300, 84}});
  // Offsets are -96, 0 and 96, so stars 84 wide stand 12 apart. They are appended from left to
  // right, making starImages[0] the leftmost. The list is not cleared first: building the panels
  // twice for one manager would leave six entries.
  for (int i = 0; i < 3; ++i)
    game.starImages.push_back(
        &UiBuilder::Panel(engine, &stars, "Star " + std::to_string(i + 1),
                          {Anchors::Centre, {static_cast<float>(i - 1) * 96.0f, 0}, {84, 84}},
                          GameManager::kUnlitStar, "star"));
  // The best so far beside the best before this run, numbers written in at completion.
  game.bestStarsText = &UiBuilder::Localize(
      UiBuilder::Label(engine, &complete, "BestStarsText", {Anchors::Centre, {-170, 122}, {360, 40}},
                       "Best: 0 of 3 stars", 24.0f, false),
      "complete.best", "0");
  // The "0" fills the number in the translated line, matching the English fallback until the real
  // figure is written.
  game.previousBestText = &UiBuilder::Localize(
      UiBuilder::Label(engine, &complete, "PreviousBestText", {Anchors::Centre, {190, 122}, {320, 40}},
                       "Before: 0 of 3", 24.0f, false),
      "complete.before", "0");
  game.levelCompleteRewardText = &UiBuilder::Label(engine, &complete, "LevelCompleteRewardText",
                                                   {Anchors::Centre, {0, 72}, {700, 56}}, "", 36.0f);
  game.coinsTextGameComplete = &UiBuilder::Label(engine, &complete, "CoinsTextGameComplete",
                                                 {Anchors::Centre, {0, 20}, {700, 56}}, "", 36.0f);
  // The game keeps the button's Object here, not the Button component.
  game.doubleRewardButton = &GameButton(engine, &complete, ref, "DoubleReward", &GameManager::DoubleReward,
                                        {Anchors::Centre, {0, -70}, {420, 96}}, "Double Reward",
                                        Colors::Highlight, "complete.double")
                                 .GetObject();
  GameButton(engine, &complete, ref, "Next", &GameManager::Next, {Anchors::Centre, {0, -195}, {300, 110}},
             "Next", Colors::Primary, "common.next");
  GameButton(engine, &complete, ref, "Restart", &GameManager::Restart,
             {Anchors::Centre, {-250, -195}, {180, 96}}, "Retry", Colors::Secondary, "common.retry");
  GameButton(engine, &complete, ref, "Home", &GameManager::Home, {Anchors::Centre, {250, -195}, {180, 96}},
             "Home", Colors::Secondary, "common.home");
  game.missionCompletePanel = &complete;
}

// A second-chance offer: a video for `watchCall`, or no thanks.
struct Offer {
  // Also the prefix of the reason label's name, as in "WatchVideoToRevivePanelReason".
  const char* name;
  const char* title;
  const char* titleKey;
  // Null leaves the reason line out. Only read while the panel is being built.
  const GameRules::FailMessage* what;  // what happened, when the offer follows a mishap
  const char* watchOperation;
  // Must be the method that watchOperation names: the name only labels the button, this is what
  // runs.
  GameCall watchCall;
  const char* watchCaption;
  const char* watchKey;
};

// Builds one offer card from its description and returns it; the caller must store it in the
// matching GameManager field. Both offers share the NoThanks method, so the button itself does not
// tell the game which offer was declined.
Object& OfferPanel(Engine& engine, Object& canvas, GameManager& game, const Offer& o) {
  Ref<GameManager> ref = &game;
  Object& offer = UiBuilder::Card(engine, canvas, o.name, o.title, Colors::Highlight);
  UiBuilder::Localize(UiBuilder::CardTitle(offer), o.titleKey);
  if (o.what)
    UiBuilder::Localize(UiBuilder::Label(engine, &offer, std::string(o.name) + "Reason",
                                         {Anchors::Centre, {0, 140}, {700, 56}}, o.what->english, 36.0f),
                        o.what->key);
  GameButton(engine, &offer, ref, o.watchOperation, o.watchCall, {Anchors::Centre, {0, 20}, {460, 110}},
             o.watchCaption, Colors::Primary, o.watchKey);
  GameButton(engine, &offer, ref, "NoThanks", &GameManager::NoThanks, {Anchors::Centre, {0, -120}, {300, 96}},
             "No Thanks", Colors::Secondary, "common.nothanks");
  return offer;
}

// The desktop keys, a row each: the key (symbols, or a word to translate)
// and what it does. Shown over everything, the pause panel among them: its
// face is opaque, so the panel under it does not show through. (The pause
// panel stays up: showing it again would be another chance for its ad.)
void BuildKeysCard(Engine& engine, Object& canvas, GameManager& game) {
  struct Row {
    const char* name;
    const char* keys;
    const char* keysKey;  // nullptr: symbols only
    const char* does;
    const char* doesKey;
  };
  const Row rows[] = {{"Drive", "W  \u2191", nullptr, "Drive", "keys.drive"},
                      {"Brake", "S  \u2193", nullptr, "Brake, reverse", "keys.brake"},
                      {"Steer", "A D  \u2190 \u2192", nullptr, "Steer", "keys.steer"},
                      {"Handbrake", "Space", "keys.space", "Handbrake", "keys.handbrake"},
                      {"Reset", "Enter", "keys.enter", "Back on your wheels", "keys.reset"},
                      {"Camera", "C", nullptr, "Camera view", "keys.camera"},
                      {"Pause", "Esc", "keys.esc", "Pause", "keys.pause"}};
  Ref<GameManager> ref = &game;
  Object& card = UiBuilder::Card(engine, canvas, "KeysPanel", "Keys", Colors::White, {760, 590});
  UiBuilder::Localize(UiBuilder::CardTitle(card), "keys.title");
  // The rows go on the card's root, while the opacity and the close button belong to its face, a
  // child looked up by name. The name begins with the one given to Card above, so renaming the
  // panel means changing it here too; the result is dereferenced straight away.
  Object& face = *card.FindChild("KeysPanel Card");
  face.GetComponent<platform::Image>()->color.a = 1.0f;
  // Centre of the first row. Seven rows, 58 apart and 52 high, run from 170 down to -178 with gaps
  // of 6. The loop leaves y at -236, which puts the hint at -244, its lower edge at -266 and still
  // inside the card's half height of 295. An eighth row would push the hint past that edge, so the
  // card would have to grow.
  float y = 170.0f;
  for (const Row& row : rows) {
    Object& cap = UiBuilder::Panel(engine, &card, std::string("Key ") + row.name,
                                   {Anchors::Centre, {-170, y}, {220, 52}}, Colors::Secondary, "pill")
                      .GetObject();
    platform::Text& keys = UiBuilder::Label(engine, &cap, std::string("Key ") + row.name + " Caption",
                                            {Anchors::Centre, {0, 0}, {204, 44}}, row.keys, 28.0f);
    if (row.keysKey) UiBuilder::Localize(keys, row.keysKey);
    UiBuilder::Localize(UiBuilder::Label(engine, &card, std::string("Does ") + row.name,
                                         {Anchors::Centre, {120, y}, {330, 52}}, row.does, 28.0f, false),
                        row.doesKey);
    y -= 58.0f;
  }
  platform::Text& hint = UiBuilder::Localize(
      UiBuilder::Label(engine, &card, "KeysHint", {Anchors::Centre, {0, y - 8}, {680, 44}},
                       "Press any key to drive", 26.0f, false),
      "keys.hint");
  hint.color = Colors::Highlight;
  game.keysHintLabel = hint.GetObject().GetComponent<LocalizedText>();
  // Takes its callback directly instead of going through GameButton, so it needs its own check
  // that the manager still exists.
  UiBuilder::CardCloseButton(engine, face, "HideKeys", [ref] {
    if (ref) ref->HideKeys();
  });
  game.keysCard = &card;
}

// Free mode's word while a destination is celebrated (the HUD is down): where
// the player got to and what it paid.
void BuildDestinationBanner(Engine& engine, Object& canvas, GameManager& game) {
  Object& banner = UiBuilder::Panel(engine, &canvas, "DestinationBanner",
                                    {Anchors::Top, {0, -190}, {720, 140}}, Colors::Panel)
                       .GetObject();
  // The {0} stands for the destination's name. No value is passed here; the game supplies it
  // through destinationNameLabel.
  platform::Text& name =
      UiBuilder::Localize(UiBuilder::Label(engine, &banner, "DestinationName",
                                           {Anchors::Top, {0, -40}, {680, 56}}, "You reached {0}", 38.0f),
                          "free.reached");
  game.destinationNameLabel = name.GetObject().GetComponent<LocalizedText>();
  UiBuilder::Panel(engine, &banner, "DestinationCoin", {Anchors::Bottom, {-70, 40}, {48, 48}},
                   Colors::Highlight, "coin");
  platform::Text& pay =
      UiBuilder::Label(engine, &banner, "DestinationPay", {Anchors::Bottom, {40, 40}, {180, 56}}, "", 40.0f);
  pay.color = Colors::Highlight;
  game.destinationPayText = &pay;
  game.destinationBanner = &banner;
  banner.SetActive(false);
}

}  // namespace

// Fills the panel pointers in `game`, so it has to run before the game shows any of these panels.
void BuildPanels(Engine& engine, Object& canvas, GameManager& game) {
  BuildDestinationBanner(engine, canvas, game);
  BuildPausePanel(engine, canvas, game);
  BuildFailPanel(engine, canvas, game);
  BuildCompletePanel(engine, canvas, game);
  // Offer is filled by position, so these values must follow the order of its fields. Most are
  // plain strings, and two swapped by mistake would still compile.
  game.watchVideoToRevivePanel =
      &OfferPanel(engine, canvas, game,
                  {"WatchVideoToRevivePanel", "Revive?", "revive.title",
                   &GameRules::FailMessageOf(GameRules::FailReason::HurdleAfterRevive), "WatchVideoToRevive",
                   &GameManager::WatchVideoToRevive, "Watch Video", "revive.watch"});
  game.watchVideoToAddTimePanel =
      &OfferPanel(engine, canvas, game,
                  {"WatchVideoToAddTimePanel", "More Time?", "addtime.title",
                   &GameRules::FailMessageOf(GameRules::FailReason::TimeUp), "WatchVideoToAddTime",
                   &GameManager::WatchVideoToAddTime, "+60 s Video", "addtime.watch"});
  // Must stay last: a later child of the canvas draws over earlier ones, and this card opens on
  // top of the pause panel while that one is still up.
  BuildKeysCard(engine, canvas, game);
}

}  // namespace GameplayScene
