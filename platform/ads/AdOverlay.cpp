/*
 * Draws ads with the engine's own UI objects and runs a full-screen ad from its showing to its
 * close. PresentFullScreen builds the layout, fills in the fields of an AdOverlayView and wires
 * the buttons to it; from then on Update and the button calls drive the view, and what happens
 * leaves through `report`. The flags earned_ and finished_ decide which of those calls still
 * count. Closing hides the ad, but the screen goes back to the game only when the view is
 * destroyed. A banner has no such view: its taps go straight to the caller's callback.
 */
#include "platform/ads/AdOverlay.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::ads {

namespace {

// The SDK lays out its own views; these few helpers are all it needs.
Object& Element(Engine& engine, Object* parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                glm::vec2 size) {
  Object& o = engine.CreateObject(std::move(name), parent ? &parent->GetTransform() : nullptr);
  auto* rect = o.AddComponent<RectTransform>();
  rect->anchor = anchor;
  // The pivot equals the anchor, so an offset runs between matching points of element and parent:
  // anchor {1, 1} with offset {-24, -24} puts the element's top right corner 24 units in from the
  // parent's.
  rect->pivot = anchor == glm::vec2(0.5f) ? glm::vec2(0.5f) : anchor;
  rect->offset = offset;
  rect->size = size;
  return o;
}

Image& Picture(Engine& engine, Object& parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
               glm::vec2 size, glm::vec4 color, std::string sprite) {
  auto* image = Element(engine, &parent, std::move(name), anchor, offset, size).AddComponent<Image>();
  image->color = color;
  image->sprite = std::move(sprite);
  return *image;
}

Text& Words(Engine& engine, Object& parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
            glm::vec2 size, std::string text, float fontSize, bool bold, glm::vec4 color = glm::vec4(1.0f)) {
  auto* label = Element(engine, &parent, std::move(name), anchor, offset, size).AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->bold = bold;
  label->color = color;
  return *label;
}

Object& Press(Engine& engine, Object& parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
              glm::vec2 size, std::string caption, float fontSize, glm::vec4 color,
              std::function<void()> onClick) {
  // `name` is copied here, not moved, because the caption's name is still built from it below.
  Image& face = Picture(engine, parent, name, anchor, offset, size, color, "button");
  face.GetObject().AddComponent<Button>()->onClick.push_back(std::move(onClick));
  Words(engine, face.GetObject(), name + " Caption", {0.5f, 0.5f}, {0, 0}, size, std::move(caption), fontSize,
        true);
  return face.GetObject();
}

Object& Root(Engine& engine, const char* name, glm::vec2 anchor, glm::vec2 size, int sortingOrder) {
  Object& root = Element(engine, nullptr, name, anchor, {0, 0}, size);
  root.GetComponent<RectTransform>()->sortingOrder = sortingOrder;
  // No scene change removes the root, so whoever asked for the ad has to take it down.
  root.DontDestroyOnLoad();
  return root;
}

// The one colour here with an alpha below 1: a trace of the game shows through behind the ad.
constexpr glm::vec4 kBackdrop{0.04f, 0.06f, 0.09f, 0.97f};
constexpr glm::vec4 kPanel{0.106f, 0.153f, 0.208f, 1.0f};
constexpr glm::vec4 kGreen{0.180f, 0.800f, 0.251f, 1.0f};
constexpr glm::vec4 kSteel{0.227f, 0.431f, 0.647f, 1.0f};
constexpr glm::vec4 kMuted{0.75f, 0.8f, 0.86f, 1.0f};

}  // namespace

// ============================================================================
// Full-screen ads
// ============================================================================

void AdOverlayView::Awake() {
  GetEngine().TakeScreen();
  holdsScreen_ = true;
}

// When the network takes the view down, which is when the game hears the
// close: nothing of the game runs between the ad going and its close event.
void AdOverlayView::GiveScreenBack() {
  // The exchange clears the flag as it reads it, so each TakeScreen is matched by one ReturnScreen
  // however often this is called.
  if (!std::exchange(holdsScreen_, false)) return;
  GetEngine().ReturnScreen();
}

void AdOverlayView::OnDestroy() { GiveScreenBack(); }

void AdOverlayView::Update() {
  if (finished_) return;
  elapsed_ += GetEngine().time.unscaledDeltaTime;
  // earned_ lets this run once. With length 3.0, the first frame to bring elapsed_ to 3.0 reports
  // Rewarded and swaps the skip button for the close button. If closeAfterLength is set, the same
  // Update goes on to Close, so the reward is reported before the close.
  if (rewarded && !earned_ && elapsed_ >= length) {
    earned_ = true;
    if (report) report(AdUnit::Event::Rewarded);
    SetActive(skipButton, false);
    SetActive(closeButton, true);
  }
  ShowCountdown();
  if (closeAfterLength && elapsed_ >= length) Close();
}

void AdOverlayView::ShowCountdown() {
  // Only rewarded ads are given a countdown text; the others leave here.
  if (!countdown) return;
  if (earned_) {
    countdown->text = "Reward earned";
    return;
  }
  // Rounds up, so 3 shows at the start of a 3 second ad and 1 through its last second. The small
  // subtraction absorbs floating-point error: a remainder of 2.0000000001 shows 2, where a bare
  // ceil would give 3.
  const int left = static_cast<int>(std::ceil(length - elapsed_ - 1e-9));
  countdown->text = "Reward in " + std::to_string(left < 0 ? 0 : left) + " s";
}

void AdOverlayView::Close() {
  if (finished_) return;
  // Set before `report` is called, so a second Close, a Skip or a tap that comes later, even from
  // inside the report, returns early and Closed goes out once.
  finished_ = true;
  // Gone from the screen at once; the network takes the view down when it hears.
  GetObject().SetActive(false);
  if (report) report(AdUnit::Event::Closed);
}

// Counts only for a rewarded ad whose reward is not yet earned. The listener hears Skipped and
// then Closed, and Rewarded can no longer follow because Close stops Update's counting.
void AdOverlayView::Skip() {
  if (finished_ || !rewarded || earned_) return;
  if (report) report(AdUnit::Event::Skipped);
  Close();
}

// A tap leaves the ad up and its countdown running, so one showing can report several clicks.
void AdOverlayView::CallToAction() {
  if (!finished_ && report) report(AdUnit::Event::Clicked);
}

Object& PresentFullScreen(Engine& engine, Network network, AdKind kind, const Creative& creative,
                          double length, bool closeAfterLength, std::shared_ptr<void> keepAlive,
                          std::function<void(AdUnit::Event)> report) {
  Engine::BuildScope scope(engine);
  Object& root = Root(engine, "AdOverlay", {0.5f, 0.5f}, {1280, 720}, kFullScreenAdSortingOrder);
  auto* view = root.AddComponent<AdOverlayView>();
  view->length = length;
  view->rewarded = kind == AdKind::Rewarded;
  view->closeAfterLength = closeAfterLength;
  view->report = std::move(report);
  view->keepAlive = std::move(keepAlive);
  // The button callbacks capture this handle instead of the raw pointer and test it on each tap,
  // so a tap that finds the view gone does nothing.
  Ref<AdOverlayView> self = view;

  Picture(engine, root, "AdBackdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720}, kBackdrop, "solid");
  // The picture: the creative's art on its accent colour.
  Object& art =
      Picture(engine, root, "AdArt", {0.5f, 0.5f}, {-270, 10}, {560, 400}, creative.accent, "rounded")
          .GetObject();
  if (!creative.image.empty())
    Picture(engine, art, "AdImage", {0.5f, 0.5f}, {0, -10}, {460, 300}, glm::vec4(1.0f), creative.image);
  Picture(engine, art, "AdChoices", {1.0f, 1.0f}, {-14, -14}, {40, 40}, glm::vec4(1.0f), creative.adChoices);

  Object& copy =
      Picture(engine, root, "AdCopy", {0.5f, 0.5f}, {300, 10}, {520, 400}, kPanel, "rounded").GetObject();
  Words(engine, copy, "AdHeadline", {0.5f, 1.0f}, {0, -30}, {480, 110}, creative.headline, 48.0f, true)
      .color = creative.accent;
  Words(engine, copy, "AdBody", {0.5f, 0.5f}, {0, 10}, {470, 130}, creative.body, 28.0f, false);
  Press(engine, copy, "AdCallToAction", {0.5f, 0.0f}, {0, 30}, {360, 96}, creative.callToAction, 36.0f,
        kGreen, [self] {
          if (self) self->CallToAction();
        });

  Object& tag =
      Picture(engine, root, "AdTag", {0.0f, 1.0f}, {24, -24}, {220, 52}, kPanel, "pill").GetObject();
  Words(engine, tag, "AdTagText", {0.5f, 0.5f}, {0, 0}, {200, 44},
        std::string("Ad \xc2\xb7 network ") + NetworkName(network), 24.0f, false, kMuted);

  // Shares its corner and offset with SkipAd, so a rewarded ad must have only one of the two
  // active at a time; Update makes the swap when the reward is earned.
  Object& close =
      Press(engine, root, "CloseAd", {1.0f, 1.0f}, {-24, -24}, {88, 88}, "X", 40.0f, kSteel, [self] {
        if (self) self->Close();
      });
  view->closeButton = &close;
  if (view->rewarded) {
    close.SetActive(false);  // earned first, or skipped
    Object& pill =
        Picture(engine, root, "AdCountdown", {0.5f, 1.0f}, {0, -24}, {340, 64}, kPanel, "pill").GetObject();
    // Starts empty; the view's first Update writes the seconds left.
    view->countdown =
        &Words(engine, pill, "AdCountdownText", {0.5f, 0.5f}, {0, 0}, {320, 56}, "", 30.0f, true);
    view->skipButton =
        &Press(engine, root, "SkipAd", {1.0f, 1.0f}, {-24, -24}, {180, 88}, "Skip", 34.0f, kSteel, [self] {
          if (self) self->Skip();
        });
  }
  return root;
}

// ============================================================================
// Banners
// ============================================================================

Object& PresentBanner(Engine& engine, const Creative& creative, const BannerRect& rect,
                      std::function<void()> onClick) {
  Engine::BuildScope scope(engine);
  // A root fills the screen (it is a canvas); the strip sits in it where asked.
  Object& root = Root(engine, "AdBanner", {0.5f, 0.5f}, {1280, 720}, kBannerSortingOrder);
  // With no offset, the strip lies flush against the edge or corner its anchor names: {0.5, 0}
  // centres it along the bottom.
  Object& strip = Picture(engine, root, "AdBannerStrip", rect.anchor, {0, 0}, rect.size,
                          glm::vec4(0.96f, 0.97f, 1.0f, 1.0f), "solid")
                      .GetObject();
  // The whole strip is the button; the call to action drawn on it below is only a picture with a
  // caption.
  strip.AddComponent<Button>()->onClick.push_back(std::move(onClick));
  const float h = rect.size.y;
  Object& icon = Picture(engine, strip, "AdBannerArt", {0.0f, 0.5f}, {6, 0}, {h * 1.3f, h - 12},
                         creative.accent, "rounded")
                     .GetObject();
  if (!creative.image.empty())
    Picture(engine, icon, "AdBannerImage", {0.5f, 0.5f}, {0, 0}, {h * 1.2f, h - 20}, glm::vec4(1.0f),
            creative.image);
  // The headline gets what the art, the action and the margins leave. For the default 400 by 62.5
  // strip that is 400 - 81.25 - 150 - 30 = 138.75.
  const float textWidth = rect.size.x - h * 1.3f - h * 2.4f - 30;
  Words(engine, strip, "AdBannerHeadline", {0.0f, 0.5f}, {h * 1.3f + 16, 0}, {textWidth, h - 16},
        creative.headline, std::min(30.0f, h * 0.4f), true, kPanel);
  Object& cta =
      Picture(engine, strip, "AdBannerAction", {1.0f, 0.5f}, {-28, 0}, {h * 2.2f, h * 0.62f}, kGreen, "pill")
          .GetObject();
  // Text grows with the strip up to a cap: at height 62.5 this caption is 21.25 and the headline
  // 25, and they stop at 26 and 30.
  Words(engine, cta, "AdBannerActionText", {0.5f, 0.5f}, {0, 0}, {h * 2.1f, h * 0.56f}, creative.callToAction,
        std::min(26.0f, h * 0.34f), true);
  Picture(engine, strip, "AdBannerChoices", {1.0f, 1.0f}, {-3, -3}, {20, 20}, glm::vec4(1.0f),
          creative.adChoices);
  return root;
}

}  // namespace platform::ads
