/*
 * Runs the gameplay scene without a player, on small levels built from boxes, and records what
 * happens for the tests to check. The constructor starts the first scene, stores the chosen mode,
 * level and vehicle, starts the gameplay scene and swaps its templates before the first frame is
 * run. After that time passes only when a test asks for frames, through Frames, Seconds, RunUntil
 * or CloseAd. Game events arrive through a listener and are kept in the timeline with their time
 * and frame, which Count, Texts and TimeOf then search; log lines are captured alongside for
 * Logged.
 */
#include "GameplayFixture.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/CarController.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/PointRefs.h"
#include "platform/device/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/ButtonLookup.h"
#include "scenes/BuildList.h"
#include "scenes/GameplayScene.h"
#include "shell/PrefKeys.h"

using platform::Engine;
using platform::Object;

namespace {

Object& Node(Engine& e, Object& parent, const std::string& name, const glm::vec3& position) {
  Object& o = e.CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetPosition(position);
  return o;
}

// Collider and drawn mesh share one size, so what a screenshot shows is what the vehicle meets. A
// trigger reports contact without blocking; the others are solid. The tag marks what kind of thing
// was touched.
Object& Box(Engine& e, Object& parent, const std::string& name, const glm::vec3& position,
            const glm::vec3& size, const std::string& tag, bool trigger) {
  Object& o = Node(e, parent, name, position);
  o.SetTag(tag);
  auto* collider = o.AddComponent<platform::BoxCollider>();
  collider->SetSize(size);
  collider->SetTrigger(trigger);
  auto* renderer = o.AddComponent<platform::MeshRenderer>();
  renderer->size = size;
  renderer->material = platform::Material::Make(name, glm::vec4(1.0f));
  return o;
}

// A checkpoint group: each child links to the next, the last to nothing.
Object& Checkpoints(Engine& e, Object& root, const std::string& name, int group, int count) {
  Object& parent = Node(e, root, name, glm::vec3(0.0f));
  Object* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    Object& point = Box(e, parent, name + " " + std::to_string(i), TestPoints::Checkpoint(group, i),
                        {6, 2, 1}, "Point", true);
    // The link is added to the previous point once the next one exists. With three points, 0 leads
    // to 1 and 1 to 2, while the last gets no PointRefs component at all.
    if (previous) previous->AddComponent<PointRefs>()->nextPoint = &point;
    previous = &point;
  }
  return parent;
}

}  // namespace

// The definition is captured by value because the template builds the level later, when the
// caller's TestLevel may be gone.
platform::ObjectTemplate MakeTestLevel(const TestLevel& def) {
  return {"test level", [def](Engine& e) -> Object& {
            Object& root = e.CreateObject("Level");
            // One unit thick and centred at -0.5, so the surface lies at height 0.
            Box(e, root, "Ground", {0, -0.5f, 30}, {200, 1, 200}, "Untagged", false);
            auto* info = root.AddComponent<LevelInfo>();
            info->levelType = def.type;
            info->levelTime = def.levelTime;
            info->reward = def.reward;
            info->twoStarSeconds = def.twoStarSeconds;
            info->threeStarSeconds = def.threeStarSeconds;
            info->startPos = &Node(e, root, "StartPos", TestPoints::start);
            info->firstPoint = &Node(e, root, "FirstPoint", TestPoints::Checkpoint(1, 0));
            info->parkingPoint =
                &Box(e, root, "ParkingPoint", TestPoints::parking, {4, 2, 6}, "ParkingPoint", true);
            info->carEndPos = &Node(e, root, "CarEndPos", TestPoints::parking - glm::vec3(0, 0.95f, 0));
            info->cameraEndPos = &Node(e, root, "CameraEndPos", TestPoints::parking + glm::vec3(8, 4, 0));
            Object& particles = Node(e, root, "EndParticles", TestPoints::parking);
            particles.AddComponent<platform::ParticleEffect>();
            info->endParticles = &particles;
            info->arrowMat = platform::Material::Make("arrow", glm::vec4(1.0f));
            info->arrowTextures = {std::make_shared<platform::Texture>(platform::Texture{"arrow_a"}),
                                   std::make_shared<platform::Texture>(platform::Texture{"arrow_b"})};
            // With no waypoints asked for, the field is left unset and no empty group is made.
            if (def.waypoints1 > 0) info->waypoints1 = &Checkpoints(e, root, "Waypoints1", 1, def.waypoints1);
            if (def.type == LevelType::ForkLifter) {
              info->parkingPoint1 =
                  &Box(e, root, "ParkingPoint1", TestPoints::pickUp, {4, 2, 6}, "ParkingPoint1", true);
              info->parkingPos1 = &Node(e, root, "ParkingPos1", TestPoints::pickUp - glm::vec3(0, 0.95f, 0));
              Object& load =
                  Box(e, root, "Load", TestPoints::pickUp + glm::vec3(0, 0, 4), {1, 1, 1}, "Untagged", false);
              load.GetComponent<platform::BoxCollider>()->SetEnabled(false);  // a visual load
              info->objToLift = &load;
              // At least one second waypoint is made even if the definition asks for none, so a
              // fork-lift level never gets an empty second group.
              info->waypoints2 = &Checkpoints(e, root, "Waypoints2", 2, std::max(def.waypoints2, 1));
            }
            if (def.hurdle) Box(e, root, "Cone", TestPoints::hurdle, {0.6f, 1, 0.6f}, "Hurdle", false);
            if (def.parkedCar)
              Box(e, root, "ParkedCar", TestPoints::parkedCar, {1.8f, 1.5f, 4}, "Vehicle", false);
            if (def.water) Box(e, root, "Water", TestPoints::water, {20, 1, 6}, "Water", true);
            return root;
          }};
}

// A plain body with the game's own CarController and no driving parts. Tests move it by Teleport
// or by setting its velocity; those that need real driving ask for shippedVehicles.
platform::ObjectTemplate MakeTestVehicle() {
  return {"test vehicle", [](Engine& e) -> Object& {
            Object& root = e.CreateObject("PlayerVehicle");
            root.SetTag("Player");
            auto* body = root.AddComponent<platform::Rigidbody>();
            body->SetMass(1000.0f);
            auto* collider = root.AddComponent<platform::BoxCollider>();
            collider->SetSize({1.8f, 1.5f, 4.0f});
            // Half the height of 1.5, which puts the underside of the box at the vehicle's origin,
            // so a vehicle placed at ground level stands on the ground and not in it.
            collider->SetCenter({0, 0.75f, 0});
            auto* rules = root.AddComponent<CarController>();
            rules->moverPart = &Node(e, root, "Mover", {0, 0.0f, 2.2f});
            rules->moverPartMin = 0.0f;
            rules->moverPartMax = 2.0f;
            rules->arrow = &Node(e, root, "Arrow", {0, 2.5f, 0});
            Object& fail = Node(e, root, "FailParticle", {0, 0, 0});
            rules->failParticle = fail.AddComponent<platform::ParticleEffect>();
            rules->redMat = platform::Material::Make("red", {1, 0, 0, 1});
            return root;
          }};
}

GameplayRun::GameplayRun(const Options& options) {
  // Capture and listener are in place before any scene starts, so warnings and events from
  // start-up are recorded too.
  platform::Log::SetCapture(&log);
  // The listener holds this object's address, so a run must stay where it was built until its
  // destructor removes the listener. The event name is copied into a string because a string_view
  // does not own its characters.
  listener_ = GameEvents::AddListener([this](std::string_view event, const nlohmann::json& fields) {
    timeline.push_back({std::string(event), fields, engine.time.time, engine.time.frameCount});
  });
  engine.Prefs().SetInt(PrefKeys::PrivacyPolicy, 1);  // accepted on an earlier launch
  engine.SetBuildList(GameBuildList());
  engine.StartScene(0);
  // The instance is dereferenced unchecked, so the first scene has to be started above this line.
  DatabaseManager& db = *DatabaseManager::instance;
  db.SetCurrentMode(options.mode);
  db.SetCurrentLevel(options.level);
  db.anyLevelPlayable = true;  // as on the command line; a test of the lock turns it off
  db.SetCurrentVehicle(options.vehicle);
  // Runs after the stored choices are set, so a test can override them, and before the gameplay
  // scene starts.
  if (options.beforeStart) options.beforeStart(db);
  if (options.phone) engine.device.runningPlatform = platform::Device::Platform::Phone;
  engine.StartScene(kGameplaySceneName);
  // The scene is built but nothing has started: swap the content for ours.
  GameManager& game = *engine.FindObjectOfType<GameManager>();
  // The swap must come before the first frame, since the game builds its vehicle and level from
  // these lists once it starts.
  if (!options.shippedVehicles) game.vehicleTemplates = {MakeTestVehicle()};
  game.parkingLevelTemplates.clear();
  game.portLevelTemplates.clear();
  // Both lists get the same levels, so a level index means the same in City and in Port.
  for (const TestLevel& level : options.levels) {
    game.parkingLevelTemplates.push_back(MakeTestLevel(level));
    game.portLevelTemplates.push_back(MakeTestLevel(level));
  }
  game.freeModeTemplate = {"test world", [](Engine& e) -> Object& {
                             Object& root = e.CreateObject("FreeWorld");
                             Box(e, root, "Ground", {0, -0.5f, 0}, {400, 1, 400}, "Untagged", false);
                             Object& destination = Node(e, root, "Destination", {30, 0, 30});
                             auto* info = destination.AddComponent<LevelInfo>();
                             info->SetEnabled(false);
                             info->carEndPos = &Node(e, destination, "CarEndPos", {30, 0.05f, 30});
                             info->cameraEndPos = &Node(e, destination, "CameraEndPos", {38, 4, 30});
                             Object& coins = Node(e, destination, "CoinsEnd", {30, 1, 30});
                             coins.AddComponent<platform::ParticleEffect>();
                             coins.SetActive(false);
                             info->coinsEnd = &coins;
                             Object& gift = Node(e, destination, "GiftBoxEnd", {30, 1, 30});
                             gift.SetActive(false);
                             info->giftBoxEnd = &gift;
                             Box(e, destination, "Spot", {30, 1, 30}, {4, 2, 6}, "ParkingFree", true);
                             return root;
                           }};
  // Free runs begin at the same point as level runs, so tests can use one start position for both.
  game.freeModePos->GetTransform().SetPosition(TestPoints::start);
}

// Both global hooks point into this object, one at the listener's captured pointer and one at the
// log member, so they are released before the members go.
GameplayRun::~GameplayRun() {
  GameEvents::RemoveListener(listener_);
  platform::Log::SetCapture(nullptr);
}

int GameplayRun::Count(const std::string& event) const {
  int n = 0;
  for (const Stamp& s : timeline) n += s.event == event;
  return n;
}

// Matches any part of a line, so tests can look for a phrase without knowing the rest of the
// message.
bool GameplayRun::Logged(const std::string& text) const {
  for (const std::string& line : log)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void GameplayRun::Frames(int count) {
  for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
}

// Rounded to the nearest frame, because a float division that lands just under a whole number
// would lose a frame if cut off.
void GameplayRun::Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

// Counts from the start of the run, not from this call: an event that has already happened often
// enough returns true with no frame run. The check after the loop catches one sent in the last
// frame.
bool GameplayRun::RunUntil(const std::string& event, float limitSeconds, int count) {
  const int limit = static_cast<int>(std::lround(limitSeconds / kFrame));
  for (int i = 0; i < limit; ++i) {
    if (Count(event) >= count) return true;
    engine.RunFrame(kFrame);
  }
  return Count(event) >= count;
}

bool GameplayRun::Click(const std::string& button) { return platform::ClickButtonNamed(engine, button); }

// Waits for an ad to take the screen, then closes or skips it. True means that an ad came and gave
// the screen back within ten frames; no ad in time, or no button to press, gives false.
bool GameplayRun::CloseAd(float limitSeconds) {
  for (int i = 0; i < static_cast<int>(limitSeconds / kFrame) && !engine.ScreenTaken(); ++i) Frames(1);
  if (!engine.ScreenTaken()) return false;
  // SkipAd is tried only when there is no CloseAd to press.
  if (!Click("CloseAd") && !Click("SkipAd")) return false;
  for (int i = 0; i < 10 && engine.ScreenTaken(); ++i) Frames(1);
  return !engine.ScreenTaken();
}

// Speed and spin are cleared along with the move, or the vehicle would carry its old motion away
// from the new place.
void GameplayRun::Teleport(const glm::vec3& position) {
  Vehicle().GetTransform().SetPosition(position);
  if (auto* body = Vehicle().GetComponent<platform::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

// Each value is dumped as JSON so that numbers and strings can be compared as text alike: a reason
// of 1 becomes "1". Strings come out in quotes, which the second loop strips. Events without the
// field are passed over.
std::vector<std::string> GameplayRun::Texts(const std::string& event, const std::string& field) const {
  std::vector<std::string> texts;
  for (const Stamp& e : timeline)
    if (e.event == event && e.fields.contains(field)) texts.push_back(e.fields[field].dump());
  for (std::string& t : texts)
    if (t.size() >= 2 && t.front() == '"') t = t.substr(1, t.size() - 2);
  return texts;
}

double GameplayRun::TimeOf(const std::string& event, int n) const {
  for (const Stamp& s : timeline)
    if (s.event == event && n-- == 0) return s.t;
  return -1.0;
}
