#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestSupport.h"
#include "platform/physics/SphereCollider.h"

using platform::BoxCollider;
using platform::Engine;
using platform::Object;
using platform::Rigidbody;
using namespace physics_test;

namespace {

// A static trigger "gate" at the origin and a gravity-free body "car" whose
// only collider sits on its child "bumper"; all three objects log contacts.
struct GateScene {
  explicit GateScene(const glm::vec3& carStart, bool gateListensFirst = false) {
    gate = &engine.CreateObject("gate");
    if (gateListensFirst) gate->AddComponent<ContactLog>(log);
    gateVolume = gate->AddComponent<BoxCollider>();
    gateVolume->SetSize({2, 2, 2});
    gateVolume->SetTrigger(true);
    if (!gateListensFirst) gate->AddComponent<ContactLog>(log);

    car = &engine.CreateObject("car");
    car->GetTransform().SetPosition(carStart);
    body = car->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    car->AddComponent<ContactLog>(log);
    bumper = &engine.CreateObject("bumper", &car->GetTransform());
    bumperBox = bumper->AddComponent<BoxCollider>();
    bumperBox->SetSize(glm::vec3(0.5f));
    bumper->AddComponent<ContactLog>(log);
  }

  Log log;  // outlives the engine: hooks still run while it tears down
  Engine engine;
  Object* gate = nullptr;
  BoxCollider* gateVolume = nullptr;
  Object* car = nullptr;
  Rigidbody* body = nullptr;
  Object* bumper = nullptr;
  BoxCollider* bumperBox = nullptr;
};

const Log kEnters = {"gate.TriggerEnter(bumper)", "bumper.TriggerEnter(gate)", "car.TriggerEnter(gate)"};
const Log kExits = {"gate.TriggerExit(bumper)", "bumper.TriggerExit(gate)", "car.TriggerExit(gate)"};

Log Concat(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Trigger, BodyDrivingThroughEntersAndExitsOnceOnEverySide) {
  GateScene scene({-5, 0, 0});
  scene.body->SetVelocity({10, 0, 0});
  Steps(scene.engine, 50);  // from x = -5 to x = 5
  EXPECT_EQ(scene.log, Concat(kEnters, kExits));
  EXPECT_NEAR(scene.car->GetTransform().Position().x, 5.0f, 1e-3f) << "the trigger did not push";
}

TEST(Trigger, KinematicBodyMovedByItsTransformEntersAStaticTrigger) {
  GateScene scene({-5, 0, 0});
  scene.body->SetKinematic(true);
  for (int i = 1; i <= 20; ++i) {
    scene.car->GetTransform().SetPosition({-5.0f + 0.5f * i, 0, 0});
    Steps(scene.engine, 1);
  }
  EXPECT_EQ(scene.log, Concat(kEnters, kExits));
}

TEST(Trigger, ExitFiresWhenEitherSideIsSwitchedOff) {
  struct Case {
    const char* name;
    bool gateListensFirst;
    std::function<void(GateScene&)> switchOff;
    bool deferred;  // destruction happens at the end of the frame
    Log exits;
    std::function<void(GateScene&)> switchOn;  // empty when there is no way back
  };
  const Log bodySideOnly = {"bumper.TriggerExit(gate)", "car.TriggerExit(gate)"};
  const Case cases[] = {
      {"trigger collider disabled", false, [](GateScene& s) { s.gateVolume->SetEnabled(false); }, false,
       kExits, [](GateScene& s) { s.gateVolume->SetEnabled(true); }},
      {"trigger object deactivated", false, [](GateScene& s) { s.gate->SetActive(false); }, false, kExits,
       [](GateScene& s) { s.gate->SetActive(true); }},
      {"trigger object deactivated, its listener switched off first", true,
       [](GateScene& s) { s.gate->SetActive(false); }, false, bodySideOnly,
       [](GateScene& s) { s.gate->SetActive(true); }},
      {"trigger destroyed", false, [](GateScene& s) { s.gate->Destroy(); }, true, kExits, nullptr},
      {"body's collider disabled", false, [](GateScene& s) { s.bumperBox->SetEnabled(false); }, false, kExits,
       [](GateScene& s) { s.bumperBox->SetEnabled(true); }},
      {"body's Rigidbody disabled", false, [](GateScene& s) { s.body->SetEnabled(false); }, false, kExits,
       [](GateScene& s) { s.body->SetEnabled(true); }},
      {"body object deactivated", false, [](GateScene& s) { s.car->SetActive(false); }, false, kExits,
       [](GateScene& s) { s.car->SetActive(true); }},
      {"body object destroyed", false, [](GateScene& s) { s.car->Destroy(); }, true, kExits, nullptr},
  };
  for (const Case& c : cases) {
    GateScene scene({0, 0, 0}, c.gateListensFirst);
    Steps(scene.engine, 1);
    ASSERT_EQ(scene.log, kEnters) << c.name;
    scene.log.clear();

    c.switchOff(scene);
    if (!c.deferred) {
      EXPECT_EQ(scene.log, c.exits) << c.name << ": exits come at once";
    }
    Steps(scene.engine, 3);
    EXPECT_EQ(scene.log, c.exits) << c.name;

    if (!c.switchOn) continue;
    scene.log.clear();
    c.switchOn(scene);
    Steps(scene.engine, 3);
    EXPECT_EQ(scene.log, kEnters) << c.name << ": coming back enters again";
  }
}

TEST(Trigger, HooksThatSwitchThingsOffMidDispatchAreHonoured) {
  struct Reaction : platform::Component {
    std::function<void(Reaction&)> onEnter;
    void OnTriggerEnter(platform::Collider&) override { onEnter(*this); }
  };
  struct Case {
    const char* name;
    std::function<void(GateScene&, Reaction&)> onEnter;
    Log expected;
  };
  const Case cases[] = {
      // The gate closes as soon as it hears of the car: the car never hears
      // of an enter after its exit.
      {"gate disables itself",
       [](GateScene& s, Reaction&) { s.gateVolume->SetEnabled(false); },
       {"gate.TriggerEnter(bumper)", "gate.TriggerExit(bumper)", "bumper.TriggerExit(gate)",
        "car.TriggerExit(gate)"}},
      // A pickup destroys itself: everyone hears the enter, then the exit
      // when it goes at the end of the frame.
      {"gate destroys itself", [](GateScene& s, Reaction&) { s.gate->Destroy(); }, Concat(kEnters, kExits)},
      {"gate deactivates the car",
       [](GateScene& s, Reaction&) { s.car->SetActive(false); },
       {"gate.TriggerEnter(bumper)", "gate.TriggerExit(bumper)", "bumper.TriggerExit(gate)",
        "car.TriggerExit(gate)"}},
  };
  for (const Case& c : cases) {
    GateScene scene({-3, 0, 0});
    auto* reaction = scene.gate->AddComponent<Reaction>();
    GateScene* s = &scene;
    reaction->onEnter = [s, &c](Reaction& r) { c.onEnter(*s, r); };
    scene.body->SetVelocity({10, 0, 0});
    Steps(scene.engine, 60);
    EXPECT_EQ(scene.log, c.expected) << c.name;
  }
}

TEST(Trigger, BodySensorReportsWhatItMeetsButNotItsOwnBody) {
  Log log;  // outlives the engine: hooks still run while it tears down
  Engine engine;
  Object& wall = engine.CreateObject("wall");
  wall.GetTransform().SetPosition({3, 0, 0});
  wall.AddComponent<BoxCollider>()->SetSize({0.5f, 4, 4});
  wall.AddComponent<ContactLog>(log);

  Object& car = engine.CreateObject("car");
  auto* body = car.AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  car.AddComponent<BoxCollider>();
  car.AddComponent<ContactLog>(log);
  Object& sensor = engine.CreateObject("sensor", &car.GetTransform());
  sensor.GetTransform().SetLocalPosition({1, 0, 0});
  auto* range = sensor.AddComponent<BoxCollider>();
  range->SetSize({2, 1, 1});  // overlaps the car's own box
  range->SetTrigger(true);
  sensor.AddComponent<ContactLog>(log);

  Steps(engine, 5);
  EXPECT_EQ(log, Log{});
  body->SetVelocity({1, 0, 0});
  Steps(engine, 50);  // the sensor's front reaches into the wall; the car does not
  EXPECT_EQ(log, (Log{"sensor.TriggerEnter(wall)", "car.TriggerEnter(wall)", "wall.TriggerEnter(sensor)"}));
  EXPECT_NEAR(car.GetTransform().Position().x, 1.0f, 1e-3f);
}

}  // namespace

namespace {

// A car whose body and mast are two colliders on child objects: the car's
// root hears the bay once, however many of its parts are inside.
TEST(TriggerBodies, ABodyOfSeveralCollidersEntersAndLeavesOnce) {
  struct Counter : platform::Component {
    int enters = 0, exits = 0;
    void OnTriggerEnter(platform::Collider&) override { ++enters; }
    void OnTriggerExit(platform::Collider&) override { ++exits; }
  };
  platform::Engine engine;
  platform::Object& bay = engine.CreateObject("bay");
  bay.GetTransform().SetPosition({0, 1, 0});
  auto* volume = bay.AddComponent<platform::BoxCollider>();
  volume->SetSize({6, 2, 8});
  volume->SetTrigger(true);

  platform::Object& car = engine.CreateObject("car");
  car.GetTransform().SetPosition({20, 1, 0});
  auto* body = car.AddComponent<platform::Rigidbody>();
  body->SetUseGravity(false);
  for (const char* part : {"body", "mast"}) {
    platform::Object& p = engine.CreateObject(part, &car.GetTransform());
    p.GetTransform().SetLocalPosition({0, 0, part[0] == 'b' ? -0.5f : 1.0f});
    p.AddComponent<platform::BoxCollider>()->SetSize({1, 1, 1});
  }
  Counter* counter = car.AddComponent<Counter>();

  engine.RunFrame(platform::Time::fixedDeltaTime);
  car.GetTransform().SetPosition({0, 1, 0});  // both parts inside at once
  for (int i = 0; i < 3; ++i) engine.RunFrame(platform::Time::fixedDeltaTime);
  EXPECT_EQ(counter->enters, 1);
  car.GetTransform().SetPosition({0, 1, 3.2f});  // the mast pokes out, the body stays
  for (int i = 0; i < 3; ++i) engine.RunFrame(platform::Time::fixedDeltaTime);
  EXPECT_EQ(counter->exits, 0);
  car.GetTransform().SetPosition({20, 1, 0});
  for (int i = 0; i < 3; ++i) engine.RunFrame(platform::Time::fixedDeltaTime);
  EXPECT_EQ(counter->exits, 1);
  car.GetTransform().SetPosition({0, 1, 0});
  for (int i = 0; i < 3; ++i) engine.RunFrame(platform::Time::fixedDeltaTime);
  EXPECT_EQ(counter->enters, 2) << "and again on the next visit";
}

}  // namespace

namespace {

// Coins packed so tightly that their volumes overlap one another, with a car
// driving along one row of them: only the coins the car passes through hear
// it, each once in and once out, and in one step they are told in the order
// they were enabled.
TEST(TriggerBodies, PackedStillTriggersHearOnlyTheBodyThatPassesThem) {
  Log log;
  Engine engine;
  constexpr int kRows = 3, kPerRow = 12;
  for (int row = 0; row < kRows; ++row)
    for (int i = 0; i < kPerRow; ++i) {
      Object& coin = engine.CreateObject("coin " + std::to_string(row) + "." + std::to_string(i));
      coin.GetTransform().SetPosition({0.5f * i, 0, 4.0f * row});
      auto* volume = coin.AddComponent<platform::SphereCollider>();
      volume->SetRadius(0.7f);
      volume->SetTrigger(true);
      coin.AddComponent<ContactLog>(log);
    }
  Object& car = engine.CreateObject("car");
  car.GetTransform().SetPosition({-4, 0, 4});  // beside the middle row
  auto* body = car.AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  car.AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});

  Steps(engine, 2);
  EXPECT_EQ(log, Log{});
  car.GetTransform().SetPosition({1.0f, 0, 4});  // inside coins 1.1 to 1.3 of the middle row
  Steps(engine, 1);
  EXPECT_EQ(log,
            (Log{"coin 1.1.TriggerEnter(car)", "coin 1.2.TriggerEnter(car)", "coin 1.3.TriggerEnter(car)"}));
  log.clear();
  body->SetVelocity({10, 0, 0});
  Steps(engine, 150);  // on, past the end of the row
  int enters = 0, exits = 0;
  for (const std::string& line : log) {
    EXPECT_EQ(line.rfind("coin 1.", 0), 0u) << line << ": only the middle row is touched";
    (line.find("Enter") != std::string::npos ? enters : exits) += 1;
  }
  EXPECT_EQ(enters, kPerRow - 4);  // 1.4 to 1.11
  EXPECT_EQ(exits, kPerRow - 1);   // 1.1 to 1.11
}

}  // namespace
