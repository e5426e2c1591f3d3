#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {
class Engine;
class Image;
class PrefStore;
class Slider;
struct Device;
}  // namespace platform

class LocalizedText;

// The settings panel of the menu: graphics quality (1 low, 2 medium, 3 high),
// the automatic render scale (on or off), the steering scheme (0 on-screen
// buttons, 1 tilt, 2 steering wheel) and the master volume. Each choice is
// stored and applied at once; the panel shows the stored ones the first time
// it is active in a visit to the menu.
class Settings : public platform::Component {
 public:
  platform::Ref<platform::Object> lowQualityImage;  // highlight of each quality button
  platform::Ref<platform::Object> mediumQualityImage;
  platform::Ref<platform::Object> highQualityImage;
  platform::Ref<platform::Image> tiltImage;  // scheme icons, tinted to show the choice
  platform::Ref<platform::Image> buttonsImage;
  // Amber frames behind the three scheme buttons, shown on the chosen one as
  // on the other chosen settings.
  platform::Ref<platform::Object> buttonsHighlight, tiltHighlight, steeringHighlight;
  platform::Ref<platform::Image> steeringImage;
  platform::Ref<platform::Slider> soundSlider;           // master volume 0..1
  platform::Ref<platform::Object> autoRenderScaleImage;  // highlight of the toggle, shown while on
  platform::Ref<LocalizedText> autoRenderScaleCaption;   // the toggle's "On" or "Off"
  int32_t qualityLevel = 0;                              // the stored value read at start-up

  void Start() override;

  void SetLowQuality();
  void SetMediumQuality();
  void SetHighQuality();
  void SetButtonsControl();
  void SetTiltControl();
  void SetSteeringnsControl();
  // Flips the automatic render scale, stores it and applies it (unless the
  // command line decided for this run).
  void ToggleAutoRenderScale();
  // Teaches the first lesson again: city level 0 starts at once with it.
  void ReplayLesson();
  void GetSound();
  void SetSound();
  void Back();

  // The steering flags of the vehicle controls for a stored "Controls" value
  // (out of range: steering wheel). Flags are not kept across launches, so the
  // app applies the stored scheme once at start as well: runs played before
  // the panel was ever opened follow the player's choice.
  static void ApplySteeringScheme(int32_t controls);
  static void ApplyStoredSteeringScheme(platform::PrefStore& prefs);
  // The stored "AutoRenderScale" (absent: on), for the device at launch.
  static bool StoredAutoRenderScale(platform::PrefStore& prefs);
  static void ApplyStoredAutoRenderScale(platform::PrefStore& prefs, platform::Device& device);

 private:
  void SetQuality(int32_t level);
  void SetControls(int32_t controls);
  void ShowAutoRenderScale(bool on);
};

// The master volume for a stored "Sound" value: kept within 0..1, and full
// volume for a value that is not a number at all.
float MasterVolumeFor(float storedSound);
// The stored "Sound" as the master volume; a value outside 0..1 is logged once.
float StoredSound(const platform::PrefStore& prefs);
