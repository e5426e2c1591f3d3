#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

// Free mode's way-finder. Of the destinations still waiting under
// `destinations` (not being celebrated nor going), it marks the nearest to
// the player's vehicle with its amber beacon and map mark, and keeps the
// `pointer` (a mark only maps show) between the vehicle and that destination,
// no farther out than the mini-map shows, so the map always says which way
// to go. A destination reached loses its beacons; one the vehicle is close
// to hides them, so they do not stand through the car in the bay. Tells the
// log ("NextDestination") when the mark moves.
class DestinationGuide : public platform::Component {
 public:
  platform::Ref<platform::Object> destinations;  // the parent of every destination
  platform::Ref<platform::Object> vehicle;       // the player's
  platform::Ref<platform::Object> pointer;       // on the map layer; hidden while nothing is marked
  float pointerMetres = 30.0f;                   // from the vehicle at most: inside the mini-map's 38 m
  float nearMetres = 14.0f;                      // closer than this a destination's beacon is hidden

  void Update() override;
  // The destination marked now, or nullptr (none left, or no vehicle yet).
  platform::Object* Next() const { return next_.Get(); }

 private:
  platform::Ref<platform::Object> next_;
};
