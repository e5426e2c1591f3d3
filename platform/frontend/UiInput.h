#pragma once

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"
#include "platform/ui/UiLayout.h"

namespace platform {

class Button;
class DragArea;
class DriveButton;
class Object;
class Slider;

// What a pointer landed on: the top-most element that takes pointers (one with
// an Image or a control), and the control (Button, Slider or DriveButton) that receives the event
// (that element or its nearest ancestor with one). A card or backdrop with no
// control blocks what lies under it; text never catches pointers.
struct UiHit {
  int element = -1;  // index into the layout, -1 when nothing was hit
  Button* button = nullptr;
  Slider* slider = nullptr;
  DriveButton* drive = nullptr;
  DragArea* drag = nullptr;
};
UiHit HitTest(const std::vector<UiElement>& layout, glm::vec2 point);

// The value a slider takes with the pointer at `point`: along its long side,
// from the bottom (vertical) or the left (horizontal) of its rectangle.
float SliderValueAt(const Slider& slider, const ScreenRect& rect, glm::vec2 point);

// Mouse and touch on the UI. Each pointer (0 the mouse, others fingers) can
// hold one control: a button clicks when the pointer is released over it; a
// slider follows the pointer between PointerDown and PointerUp; a drive
// button (pedal, steering) is pressed for as long as it is held; a drag area
// receives every move of the pointer that pressed it. All points are
// window pixels, y up; `layout` is the current frame's.
class UiInput {
 public:
  // Returns whether the pointer went to the UI (a control or a blocking panel).
  bool PointerDown(int pointer, glm::vec2 point, const std::vector<UiElement>& layout);
  void PointerMove(int pointer, glm::vec2 point);
  void PointerUp(int pointer, glm::vec2 point, const std::vector<UiElement>& layout);
  // Lets go of everything without clicking (window lost focus, scene changed).
  void CancelAll();

  // The object of a button or drive button some pointer is holding down, for the press dip.
  bool IsHeld(const Object& object) const;

 private:
  struct Grab {
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<DriveButton> drive;
    Ref<DragArea> drag;
    Ref<Object> object;
    glm::vec2 last{0.0f};  // where a drag's pointer was at the last event
    ScreenRect rect;       // the slider's, as laid out when grabbed
  };
  std::map<int, Grab> grabs_;
};

}  // namespace platform
