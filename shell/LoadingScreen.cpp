/*
 * Mirrors the engine's pending scene load in a bar and a percentage each frame. With no load
 * pending, the last values stay.
 */
#include "shell/LoadingScreen.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Starts from zero, so the end of an earlier load is not seen again.
void LoadingScreen::OnEnable() { Show(0.0f); }

void LoadingScreen::Update() {
  if (auto load = GetEngine().PendingSceneLoad()) Show(load->progress);
}

void LoadingScreen::Show(float progress) {
  if (platform::Image* bar = progressBar.Get()) bar->SetFillAmount(progress);
  if (platform::Text* text = progressText.Get())
    text->text = std::to_string(static_cast<int>(std::lround(progress * 100.0f))) + " %";
}
