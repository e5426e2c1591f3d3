/*
 * Routes pointer presses, moves and releases to the UI controls beneath them. A press runs HitTest
 * over the layout and, if it finds a usable control, stores a Grab in grabs_ under the pointer's
 * number. Moves and releases then go by that grab rather than by what lies under the pointer, so a
 * slider keeps following a finger that has slid off it. Controls are held as Ref and fetched again
 * with Get() at each event, with a null check before use.
 */
#include "platform/frontend/UiInput.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/DriveButton.h"

namespace platform {

namespace {

bool CatchesPointers(const Object& object) {
  return object.GetComponent<Image>() || object.GetComponent<Button>() || object.GetComponent<Slider>() ||
         object.GetComponent<DriveButton>() || object.GetComponent<DragArea>();
}

}  // namespace

UiHit HitTest(const std::vector<UiElement>& layout, glm::vec2 point) {
  UiHit hit;
  // Goes from last to first because UiRenderer draws the layout forwards, so the last match is the
  // one on top.
  for (int i = static_cast<int>(layout.size()) - 1; i >= 0; --i) {
    const UiElement& e = layout[static_cast<size_t>(i)];
    if (!e.screen.Contains(point) || !CatchesPointers(*e.object)) continue;
    hit.element = i;
    // Starts at the hit itself and climbs parent indices to the root. It stops at the first
    // control, so at most one of the four pointers is set.
    for (int at = i; at >= 0; at = layout[static_cast<size_t>(at)].parent) {
      const Object& owner = *layout[static_cast<size_t>(at)].object;
      if ((hit.button = owner.GetComponent<Button>())) break;
      if ((hit.slider = owner.GetComponent<Slider>())) break;
      if ((hit.drive = owner.GetComponent<DriveButton>())) break;
      if ((hit.drag = owner.GetComponent<DragArea>())) break;
    }
    return hit;
  }
  return hit;
}

float SliderValueAt(const Slider& slider, const ScreenRect& rect, glm::vec2 point) {
  const bool vertical = rect.size.y > rect.size.x;
  const float along = vertical ? (point.y - rect.min.y) / std::max(rect.size.y, 1e-3f)
                               : (point.x - rect.min.x) / std::max(rect.size.x, 1e-3f);
  const float t = std::clamp(along, 0.0f, 1.0f);
  // With minValue -1, maxValue 1 and a rect from x 100 to 300, a pointer at x 150 gives t 0.25 and
  // the value -0.5.
  return slider.minValue + (slider.maxValue - slider.minValue) * t;
}

bool UiInput::PointerDown(int pointer, glm::vec2 point, const std::vector<UiElement>& layout) {
  const UiHit hit = HitTest(layout, point);
  if (hit.element < 0) return false;
  Grab grab;
  // A button that is not interactable matches no branch here, so nothing is grabbed, yet the press
  // still returns true and does not reach the game.
  if (hit.button && hit.button->interactable && hit.button->IsActiveAndEnabled()) {
    grab.button = hit.button;
    grab.object = &hit.button->GetObject();
  } else if (hit.slider && hit.slider->IsActiveAndEnabled()) {
    grab.slider = hit.slider;
    grab.object = &hit.slider->GetObject();
    // PointerMove gets no layout, so the rectangle is kept in the grab.
    for (const UiElement& e : layout)
      if (e.object == grab.object.Get()) grab.rect = e.screen;
  } else if (hit.drag && hit.drag->IsActiveAndEnabled()) {
    grab.drag = hit.drag;
    grab.object = &hit.drag->GetObject();
    grab.last = point;
    hit.drag->Begin();
  } else if (hit.drive && hit.drive->IsActiveAndEnabled()) {
    grab.drive = hit.drive;
    grab.object = &hit.drive->GetObject();
    hit.drive->pressed = true;
  }
  if (grab.object) {
    grabs_[pointer] = grab;
    if (Slider* slider = grab.slider.Get()) {
      slider->PointerDown();
      slider->SetValue(SliderValueAt(*slider, grab.rect, point));
    }
  }
  return true;
}

void UiInput::PointerMove(int pointer, glm::vec2 point) {
  auto it = grabs_.find(pointer);
  if (it == grabs_.end()) return;
  if (Slider* slider = it->second.slider.Get())
    slider->SetValue(SliderValueAt(*slider, it->second.rect, point));
  if (DragArea* drag = it->second.drag.Get()) {
    drag->Drag(point - it->second.last);
    it->second.last = point;
  }
}

void UiInput::PointerUp(int pointer, glm::vec2 point, const std::vector<UiElement>& layout) {
  auto it = grabs_.find(pointer);
  if (it == grabs_.end()) return;
  const Grab grab = it->second;
  // Erased before any control is called, so IsHeld below counts just the other pointers.
  grabs_.erase(it);
  if (DriveButton* drive = grab.drive.Get()) {
    drive->pressed = IsHeld(*grab.object);  // another finger may still hold it
    return;
  }
  if (DragArea* drag = grab.drag.Get()) {
    drag->End();
    return;
  }
  if (Slider* slider = grab.slider.Get()) {
    slider->SetValue(SliderValueAt(*slider, grab.rect, point));
    slider->PointerUp();
    return;
  }
  // A click only when the release lands on the same button the press did.
  Button* button = grab.button.Get();
  // Tested against the layout at release, so a panel that has since covered the button stops the
  // click.
  if (button && HitTest(layout, point).button == button) button->Click();
}

void UiInput::CancelAll() {
  // Works on a moved-out map, so callbacks that reach grabs_ cannot disturb the loop.
  auto grabs = std::move(grabs_);
  grabs_.clear();
  for (auto& [pointer, grab] : grabs) {
    if (Slider* slider = grab.slider.Get()) slider->PointerUp();
    if (DriveButton* drive = grab.drive.Get()) drive->pressed = false;
    if (DragArea* drag = grab.drag.Get()) drag->End();
  }
}

bool UiInput::IsHeld(const Object& object) const {
  return std::any_of(grabs_.begin(), grabs_.end(), [&](const auto& entry) {
    return (entry.second.button || entry.second.drive) && entry.second.object.Get() == &object;
  });
}

}  // namespace platform
