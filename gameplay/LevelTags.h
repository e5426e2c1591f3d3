#pragma once

// The tags between level objects and the vehicle's rules: the builders set
// them, CarController and the autopilot read them. Spelled once here, so a
// typo fails to compile instead of silently breaking a rule.
namespace LevelTags {
inline constexpr const char* ParkingPoint = "ParkingPoint";    // the final bay
inline constexpr const char* ParkingPoint1 = "ParkingPoint1";  // a forklift's pick-up bay
inline constexpr const char* Point = "Point";                  // a checkpoint gate
inline constexpr const char* Hurdle = "Hurdle";
inline constexpr const char* AnimTrigger = "AnimTrigger";  // opens a barrier
inline constexpr const char* Water = "Water";
inline constexpr const char* Coin = "Coin";
inline constexpr const char* Vehicle = "Vehicle";          // another vehicle in the level
inline constexpr const char* ParkingFree = "ParkingFree";  // a free-mode destination
inline constexpr const char* Gift = "Gift";
inline constexpr const char* Player = "Player";  // the player's vehicle
}  // namespace LevelTags
