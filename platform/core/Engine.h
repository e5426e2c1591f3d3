#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefStore.h"

namespace platform {

// Owns every object, the frame clock, the timed sequences, the scenes and the
// engine systems, and runs the frame. One Engine per app (tests make their own).
//
// The frame (RunFrame):
//   1. systems' BeginFrame (input), main-thread queue, Start of new components
//   2. fixed steps for the scaled time that passed: FixedUpdate, physics
//   3. Update, then sequences whose waits are over
//   4. LateUpdate
//   5. Render
//   6. end-of-frame sequences, deferred destruction, scene switch
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- frame ---
  // Runs one frame that took `realDeltaSeconds` of real time. Clocks add up in
  // double precision, so frames of 1/60 s reach 1 s after exactly 60 frames.
  void RunFrame(double realDeltaSeconds);
  // Runs frames of `frameSeconds` until `seconds` of real time have passed.
  void Simulate(double seconds, double frameSeconds = 1.0 / 60.0);

  Time time;
  SequenceScheduler sequences{time};

  // --- the screen ---
  // Something outside the game (a full-screen ad) holds the whole screen. The
  // app is then as one sent to the background: scaled time, timed sequences
  // and physics stand still whatever the time scale, input and sound are
  // withheld from the game (systems ask ScreenTaken), and all goes on where it
  // stopped once every taker has given the screen back. Game code never
  // writes `time.timeScale` for this, so a pause the player chose survives.
  void TakeScreen() { ++screenTakers_; }
  void ReturnScreen() {
    if (screenTakers_ > 0) --screenTakers_;
  }
  bool ScreenTaken() const { return screenTakers_ > 0; }
  MainThreadQueue mainThreadQueue;
  Device device;

  // --- objects ---
  // A new active root object (or child of `parent`) in the current scene.
  Object& CreateObject(std::string name, Transform* parent = nullptr);
  // All objects, in no particular order; includes those pending destruction.
  const std::vector<std::unique_ptr<Object>>& Objects() const { return objects_; }
  // An object with this name that is not being destroyed, or nullptr.
  Object* FindObject(std::string_view name) const;
  // An active object with this tag that is not being destroyed, or nullptr
  // (the player's vehicle, which a scene cannot name before the run makes it).
  Object* FindWithTag(std::string_view tag) const;
  // The first component of type T on an active object, or nullptr.
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (c && !c->destroyPending_ && c->object_->ActiveInHierarchy())
        if (auto* typed = dynamic_cast<T*>(c)) return typed;
    return nullptr;
  }

  // While at least one build scope is open, new components wait: their Awake
  // and OnEnable run when the outermost scope closes, so a builder can wire
  // every field first (what an editor does before a scene starts).
  class BuildScope {
   public:
    explicit BuildScope(Engine& engine) : engine_(engine) { ++engine_.buildDepth_; }
    ~BuildScope() { engine_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

  // --- scenes ---
  void SetBuildList(std::vector<SceneDef> scenes);
  const std::vector<SceneDef>& BuildList() const { return buildList_; }
  // Replaces the active scene at the end of this frame. False (and an error
  // logged) when no such scene is in the build list.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  // Like LoadScene, but the switch happens at the end of the next frame; a
  // scene given in parts is built one part per frame first (see SceneDef).
  std::shared_ptr<const AsyncSceneLoad> LoadSceneAsync(std::string_view name);
  std::shared_ptr<const AsyncSceneLoad> LoadSceneAsync(int buildIndex);
  bool ReloadActiveScene();
  // Builds a scene at once, outside any frame: the app's first scene, and
  // test fixtures. False when the scene is unknown.
  bool StartScene(int buildIndex);
  bool StartScene(std::string_view name);
  const SceneInfo& ActiveScene() const { return activeScene_; }
  // The load waiting to switch scenes, or null: what a loading screen shows.
  std::shared_ptr<const AsyncSceneLoad> PendingSceneLoad() const { return pendingLoad_.progress; }
  // Called after each scene has been built and activated.
  std::vector<std::function<void(const SceneInfo&)>> onSceneStarted;

  // --- systems and services ---
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    systemLookups_.clear();  // a type that found nothing may find this one
    return ref;
  }
  // The first system that is a T, or nullptr. Components ask for theirs
  // every step (the physics, the input), so each type's answer is kept.
  template <class T>
  T* GetSystem() const {
    const void* key = &SystemKey<T>::id;
    for (const SystemLookup& lookup : systemLookups_)
      if (lookup.key == key) return static_cast<T*>(lookup.system);
    T* found = nullptr;
    for (const auto& s : systems_)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    systemLookups_.push_back({key, found});
    return found;
  }
  // The preference store; an in-memory one until the app sets another.
  PrefStore& Prefs() { return *prefs_; }
  void SetPrefStore(std::unique_ptr<PrefStore> store);

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Changes whenever what a component finds up its parents may have changed:
  // a reparent, a rescale, a component added or going. Systems keep what they
  // resolved from the hierarchy until it moves on.
  uint64_t HierarchyVersion() const { return hierarchyVersion_; }
  void HierarchyChanged() { ++hierarchyVersion_; }

 private:
  friend class Component;
  friend class Object;

  struct PendingLoad {
    int buildIndex = -1;
    int framesToWait = 0;
    std::vector<SceneStep> parts;  // an asynchronous load in parts: one per frame
    size_t partsBuilt = 0;
    std::shared_ptr<AsyncSceneLoad> progress;
  };

  void BeginClockFrame(double realDeltaSeconds);
  void EndClockFrame();
  void RunStartPass();
  void RunFixedSteps();
  // The lists of hookLists_, one per per-frame hook.
  enum : int { kFixedUpdateList = 0, kUpdateList = 1, kLateUpdateList = 2 };
  static constexpr size_t kNotListed = static_cast<size_t>(-1);
  void RunFrameHook(int list);
  void Unlist(Component& component);
  void EndBuild();
  void Register(Component& component);
  void RefreshComponent(Component& component);
  void PropagateActivation(Object& object);
  void DestroyPending();
  void DestroyNow(Object& object);
  void DestroyComponentNow(Component& component);
  void DisableForDestroy(Object& object);
  void RunDestroyHooks(Object& object);
  void SwitchScene();
  Object* NewestRoot() const;  // the top-level object created last, or null
  int BuildIndexOf(std::string_view name) const;
  // BuildIndexOf, logging a name that is not in the build list (-1 then).
  int BuildIndexNamed(std::string_view name) const;
  std::shared_ptr<const AsyncSceneLoad> QueueLoad(int buildIndex, int framesToWait, bool inParts);
  void BuildScene(const SceneDef& def);
  void BuildNextPart();
  void WakeStagedScene();
  void DiscardStagedScene();
  void CompactComponents();

  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Component*> components_;  // creation order; null where destroyed
  // Those whose type has each per-frame hook of its own, in the same order.
  std::vector<Component*> hookLists_[Component::kFrameHooks];
  std::vector<Ref<Object>> pendingObjectDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  std::vector<Ref<Component>> deferredActivations_;
  // The children an activation walk visits, copied (hooks may add or remove
  // children meanwhile): each walk's at the end of one kept list, so that
  // switching an object on or off allocates nothing.
  std::vector<Transform*> activationWalk_;
  int buildDepth_ = 0;
  uint64_t objectsCreated_ = 0;
  uint64_t hierarchyVersion_ = 0;
  bool componentsHaveHoles_ = false;  // in components_ or a hook list
  // Components enabled that had not started then, in no order (handles: one
  // may be destroyed before its turn), and the start pass's own sorted list;
  // both keep their room between frames.
  std::vector<Ref<Component>> startDue_;
  std::vector<Component*> startBatch_;
  double fixedAccumulator_ = 0.0;
  int screenTakers_ = 0;
  double frameSeconds_ = 0.0;        // this frame's real length, unrounded
  double scaledFrameSeconds_ = 0.0;  // and scaled

  std::vector<SceneDef> buildList_;
  SceneInfo activeScene_;
  PendingLoad pendingLoad_;
  bool staging_ = false;             // objects created now belong to a scene being built in parts
  std::vector<Ref<Object>> staged_;  // those objects, in creation order

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  // GetSystem's answers, by the address of a per-type tag.
  template <class T>
  struct SystemKey {
    static constexpr char id = 0;
  };
  struct SystemLookup {
    const void* key;
    void* system;  // a T* for the key's T, or null
  };
  mutable std::vector<SystemLookup> systemLookups_;
  std::unique_ptr<PrefStore> prefs_;
  bool quitRequested_ = false;
};

// The shared-instance rule of long-lived components: the first one to start
// takes `instance`; a later copy destroys its own object and returns false.
template <class T>
bool ClaimFirstInstance(Ref<T>& instance, T& self) {
  if (instance && instance.Get() != &self) {
    self.GetObject().Destroy();
    return false;
  }
  instance = &self;
  return true;
}

}  // namespace platform
