/*
 * Connects the settings panel's widgets to the preference store and to the systems that obey it:
 * the device, the steering flags and the audio volume. Start replays the stored choices through
 * the same setters the buttons use, so highlights, store and system are brought into line by one
 * path. The static functions apply stored values without a panel, which lets them run before one
 * exists. Values from the store are treated as possibly out of range, and each setting has its own
 * way of dealing with that.
 */
#include "shell/Settings.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DriveButton.h"
#include "shell/DatabaseManager.h"
#include "shell/LessonRequest.h"
#include "shell/LocalizedText.h"
#include "shell/PrefKeys.h"
#include "shell/SceneNames.h"
#include "shell/SoundManager.h"
#include "shell/StoredRange.h"

namespace {

constexpr glm::vec4 kSelectedTint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kOtherTint{0.5f, 0.5f, 0.5f, 1.0f};

void Tint(const platform::Ref<platform::Image>& image, bool selected) {
  if (platform::Image* i = image.Get()) i->color = selected ? kSelectedTint : kOtherTint;
}

}  // namespace

float MasterVolumeFor(float storedSound) {
  // Tested first because std::clamp hands a NaN back unchanged: every comparison with it is false.
  if (std::isnan(storedSound)) return 1.0f;
  return std::clamp(storedSound, 0.0f, 1.0f);
}

float StoredSound(const platform::PrefStore& prefs) {
  const float stored = prefs.GetFloat(PrefKeys::Sound);
  // A NaN skips the range check, which could not bring it into range, and becomes full volume.
  if (std::isnan(stored)) return MasterVolumeFor(stored);
  return HeldInRange(PrefKeys::Sound, stored, 0.0f, 1.0f);
}

void Settings::Start() {
  platform::PrefStore& prefs = GetEngine().Prefs();
  // Without a stored level the panel starts at 2, and SetMediumQuality then stores that 2. A
  // stored number outside 1..3 matches no branch below, so neither the device nor the highlights
  // are touched.
  qualityLevel = prefs.HasKey(PrefKeys::QualityLevel) ? prefs.GetInt(PrefKeys::QualityLevel) : 2;
  if (qualityLevel == 3)
    SetHighQuality();
  else if (qualityLevel == 2)
    SetMediumQuality();
  else if (qualityLevel == 1)
    SetLowQuality();

  // An absent key reads 0 and selects the buttons. Anything but 0 or 1 selects the wheel and is
  // stored again as 2, so a stray 7 is normalised here.
  const int32_t controls = prefs.GetInt(PrefKeys::Controls);
  if (controls == 1)
    SetTiltControl();
  else if (controls == 0)
    SetButtonsControl();
  else
    SetSteeringnsControl();
  const bool autoScale = StoredAutoRenderScale(prefs);
  ShowAutoRenderScale(autoScale);
  GetEngine().device.SetAutoRenderScale(autoScale);
  GetSound();
}

// Expects 1, 2 or 3: another level would be stored and sent to the device with no highlight lit.
void Settings::SetQuality(int32_t level) {
  platform::SetActive(lowQualityImage, level == 1);
  platform::SetActive(mediumQualityImage, level == 2);
  platform::SetActive(highQualityImage, level == 3);
  GetEngine().Prefs().SetInt(PrefKeys::QualityLevel, level);
  GetEngine().device.SetQualityLevel(level);
  SoundManager::Play(&SoundManager::buttonClickClip);
}

void Settings::SetLowQuality() { SetQuality(1); }
void Settings::SetMediumQuality() { SetQuality(2); }
void Settings::SetHighQuality() { SetQuality(3); }

void Settings::ApplySteeringScheme(int32_t controls) {
  platform::SteeringScheme::useTilt = controls == 1;
  // Both flags false means on-screen buttons. The wheel takes every value except 0 and 1, matching
  // the last branch in Start, so launch and panel agree on a stray value.
  platform::SteeringScheme::useSteeringWheel = controls != 0 && controls != 1;
}

void Settings::ApplyStoredSteeringScheme(platform::PrefStore& prefs) {
  ApplySteeringScheme(prefs.GetInt(PrefKeys::Controls));
}

void Settings::SetControls(int32_t controls) {
  Tint(buttonsImage, controls == 0);
  Tint(tiltImage, controls == 1);
  Tint(steeringImage, controls == 2);
  platform::SetActive(buttonsHighlight, controls == 0);
  platform::SetActive(tiltHighlight, controls == 1);
  platform::SetActive(steeringHighlight, controls == 2);
  ApplySteeringScheme(controls);
  GetEngine().Prefs().SetInt(PrefKeys::Controls, controls);
  SoundManager::Play(&SoundManager::buttonClickClip);
}

void Settings::SetButtonsControl() { SetControls(0); }
void Settings::SetTiltControl() { SetControls(1); }
void Settings::SetSteeringnsControl() { SetControls(2); }

bool Settings::StoredAutoRenderScale(platform::PrefStore& prefs) {
  // An absent key counts as on, so the first toggle on a new store writes 0.
  return !prefs.HasKey(PrefKeys::AutoRenderScale) || prefs.GetInt(PrefKeys::AutoRenderScale) != 0;
}

void Settings::ApplyStoredAutoRenderScale(platform::PrefStore& prefs, platform::Device& device) {
  device.SetAutoRenderScale(StoredAutoRenderScale(prefs));
}

void Settings::ShowAutoRenderScale(bool on) {
  platform::SetActive(autoRenderScaleImage, on);
  if (LocalizedText* caption = autoRenderScaleCaption.Get()) {
    // The key must change before OnLanguageChange below, which translates whatever key the caption
    // holds at that moment.
    caption->key = on ? "settings.on" : "settings.off";
    // English until the table answers, so a missing key never shows the old state.
    platform::SetText(caption->m_text, on ? "On" : "Off");
    caption->OnLanguageChange();
  }
}

void Settings::ToggleAutoRenderScale() {
  platform::PrefStore& prefs = GetEngine().Prefs();
  const bool on = !StoredAutoRenderScale(prefs);
  prefs.SetInt(PrefKeys::AutoRenderScale, on ? 1 : 0);
  GetEngine().device.SetAutoRenderScale(on);
  ShowAutoRenderScale(on);
  SoundManager::Play(&SoundManager::buttonClickClip);
}

void Settings::GetSound() {
  const float stored = StoredSound(GetEngine().Prefs());
  if (platform::Slider* slider = soundSlider.Get()) {
    slider->SetValue(MasterVolumeFor(stored));
    // The volume is read back from the slider, so what is heard matches what the slider shows.
    // Without a slider the stored value is used directly.
    platform::AudioSystem::Of(GetEngine()).masterVolume = MasterVolumeFor(slider->Value());
  } else {
    platform::AudioSystem::Of(GetEngine()).masterVolume = MasterVolumeFor(stored);
  }
}

void Settings::SetSound() {
  platform::Slider* slider = soundSlider.Get();
  if (!slider) return;
  // The store receives the slider's value as it is; only the volume that is applied passes through
  // the clamp.
  GetEngine().Prefs().SetFloat(PrefKeys::Sound, slider->Value());
  platform::AudioSystem::Of(GetEngine()).masterVolume = MasterVolumeFor(slider->Value());
}

void Settings::ReplayLesson() {
  DatabaseManager* db = DatabaseManager::instance.Get();
  // Without the database neither mode nor level could be chosen, so nothing is changed and no
  // scene is loaded.
  if (!db) return;
  SoundManager::Play(&SoundManager::buttonClickClip);
  // Not done until this run of it is: leaving half-way asks again next time.
  db->SetGenericInt(PrefKeys::LessonDone, 0);
  // Mode 1 with level 0 is the first city level. Mode, level and the lesson request are all set
  // before the load is started, so the gameplay scene can find them.
  db->SetCurrentMode(1);
  db->SetCurrentLevel(0);
  LessonRequest::Ask();
  GetEngine().LoadSceneAsync(SceneNames::kGameplay);
}

void Settings::Back() { GetObject().SetActive(false); }
