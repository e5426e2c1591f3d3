#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/LevelType.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectTemplate.h"
#include "shell/DatabaseManager.h"
#include "shell/GameEvents.h"

// A level laid out along +Z on flat ground, small enough to reason about in a
// test: the vehicle starts at the origin facing +Z, checkpoints every 10 m,
// the pick-up volume (forklift levels) and the final parking volume after them.
struct TestLevel {
  LevelType type = LevelType::Parking;
  int levelTime = 90;
  int reward = 500;
  int twoStarSeconds = 0;  // 0: the usual share of levelTime
  int threeStarSeconds = 0;
  int waypoints1 = 0;      // checkpoints before the pick-up (or before parking)
  int waypoints2 = 0;      // checkpoints after lifting
  bool hurdle = false;     // a cone at (6, 0, 10)
  bool parkedCar = false;  // another vehicle at (-6, 0, 10)
  bool water = false;      // a pool at (0, 0, -15)
};

// Positions of the test level's points.
namespace TestPoints {
inline const glm::vec3 start{0.0f, 0.05f, 0.0f};
inline glm::vec3 Checkpoint(int group, int i) { return {group == 1 ? 0.0f : 20.0f, 1.0f, 10.0f * (i + 1)}; }
inline const glm::vec3 pickUp{0.0f, 1.0f, 60.0f};
inline const glm::vec3 parking{20.0f, 1.0f, 60.0f};
inline const glm::vec3 hurdle{6.0f, 0.5f, 10.0f};
inline const glm::vec3 parkedCar{-6.0f, 0.75f, 10.0f};
inline const glm::vec3 water{0.0f, 0.5f, -15.0f};
}  // namespace TestPoints

platform::ObjectTemplate MakeTestLevel(const TestLevel& level);
platform::ObjectTemplate MakeTestVehicle();

// One run of the real gameplay scene, with test vehicles and levels in place
// of the shipped content, on an in-memory store. Time advances only when the
// test says so, in frames of 1/60 s.
class GameplayRun {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  struct Options {
    int mode = 1;
    int level = 0;
    int vehicle = 0;
    std::vector<TestLevel> levels = {TestLevel{}};
    std::function<void(DatabaseManager&)> beforeStart;  // seed the store
    bool shippedVehicles = false;                       // drive the real vehicles instead of the test box
    bool phone = false;                                 // the scene is built for a phone's touch controls
  };

  explicit GameplayRun(const Options& options);
  ~GameplayRun();

  // The scene's controller, also before its Start has set the shared instance.
  GameManager& Game() const { return *engine.FindObjectOfType<GameManager>(); }
  DatabaseManager& Store() const { return *DatabaseManager::instance; }
  platform::Object& Vehicle() const { return *Game().vehicleObj; }

  void Frames(int count);
  void Seconds(float seconds);  // whole frames, rounded
  // Runs frames until the event has been seen `count` times (or the limit passes).
  bool RunUntil(const std::string& event, float limitSeconds, int count = 1);
  bool Click(const std::string& button);
  // A full-screen ad holds the game still until the player closes it (or
  // skips a rewarded one): waits up to `limitSeconds` for one, closes it and
  // runs until the game has the screen back. False when none came.
  bool CloseAd(float limitSeconds = 2.0f);
  platform::Object* Find(const std::string& name) const { return engine.FindObject(name); }
  bool Shown(const platform::Ref<platform::Object>& o) const { return o && o->ActiveInHierarchy(); }
  // Puts the vehicle somewhere at rest; physics notices at the next step.
  void Teleport(const glm::vec3& position);

  // Texts of every event of one kind, in order.
  std::vector<std::string> Texts(const std::string& event, const std::string& field = "text") const;
  // Game time of the n-th event of a kind, or -1 when there was none.
  double TimeOf(const std::string& event, int n = 0) const;
  // Whether anything was logged that contains `text`.
  bool Logged(const std::string& text) const;

  // Every game event with the game time and frame it happened at.
  struct Stamp {
    std::string event;
    nlohmann::json fields;
    double t = 0.0;
    uint64_t frame = 0;
  };
  int Count(const std::string& event) const;

  std::vector<std::string> log;  // captured log lines; declared first, destroyed last
  std::vector<Stamp> timeline;
  platform::Engine engine;

 private:
  int listener_ = 0;
};
