/*
 * Saves numbered screenshots from a key press or a direct call, both through Capture, and stores
 * the counter after each shot so that numbering continues from it at the next Start.
 */
#include "gameplay/ScreenShotTaker.h"

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "shell/PrefKeys.h"

void ScreenShotTaker::Start() { ssNo = GetEngine().Prefs().GetInt(PrefKeys::ScreenshotNumber); }

void ScreenShotTaker::Update() {
  if (!platform::Input::Of(GetEngine()).GetKeyDown(key)) return;
  Capture(ssNo);
  ++ssNo;
  GetEngine().Prefs().SetInt(PrefKeys::ScreenshotNumber, ssNo);
}

void ScreenShotTaker::TakeScreenShot() {
  // Reads the stored number again instead of using the field, so the call does not depend on Start
  // having run.
  ssNo = GetEngine().Prefs().GetInt(PrefKeys::ScreenshotNumber) + 1;
  Capture(ssNo);
  GetEngine().Prefs().SetInt(PrefKeys::ScreenshotNumber, ssNo);
}

void ScreenShotTaker::Capture(int32_t number) {
  platform::Device& device = GetEngine().device;
  const std::filesystem::path file = device.dataDirectory / (std::to_string(number) + ".png");
  device.CaptureScreenshot(file, kSuperSize);
  platform::Log::Info("screenshot " + file.string());
}
