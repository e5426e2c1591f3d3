#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/device/Log.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace platform {

Engine::Engine() : prefs_(std::make_unique<MemoryPrefStore>()) {}

Engine::~Engine() {
  // Every object goes, survivors included, with its OnDisable/OnDestroy hooks,
  // so that class-level instance references read empty afterwards. The newest
  // hierarchy goes first: long-lived managers from the first scene outlive
  // everything that may still use them in OnDestroy, as at a scene change.
  while (Object* newest = NewestRoot()) {
    DestroyNow(*newest);
    DestroyPending();  // whatever its hooks destroyed
  }
  sequences.StopAll();
}

Object* Engine::NewestRoot() const {
  Object* newest = nullptr;
  for (const auto& o : objects_)
    if (!o->GetTransform().Parent() && (!newest || o->creationOrder_ > newest->creationOrder_))
      newest = o.get();
  return newest;
}

// ============================================================================
// Frame
// ============================================================================

void Engine::RunFrame(double realDeltaSeconds) {
  BeginClockFrame(realDeltaSeconds);

  // 1. Input, work from other threads, first Start of new components.
  for (auto& system : systems_) system->BeginFrame(*this);
  mainThreadQueue.Drain();
  RunStartPass();

  // 2. Fixed steps.
  RunFixedSteps();

  // 3. Update, then the sequences that are due.
  RunFrameHook(kUpdateList);
  sequences.ResumeFrameWaiters();

  // 4. Late update (cameras follow what moved).
  RunFrameHook(kLateUpdateList);

  // 5. Render.
  for (auto& system : systems_) system->Render(*this);

  // 6. End of frame.
  sequences.ResumeEndOfFrameWaiters();
  DestroyPending();
  for (auto& system : systems_) system->EndFrame(*this);
  SwitchScene();
  CompactComponents();
  EndClockFrame();
}

void Engine::Simulate(double seconds, double frameSeconds) {
  const auto frames = static_cast<long>(std::llround(seconds / frameSeconds));
  for (long i = 0; i < frames && !quitRequested_; ++i) RunFrame(frameSeconds);
}

// A frame's times are those of its beginning (frame 0 runs at time 0); its
// deltas are the length of the frame, which is added once the frame is over.
void Engine::BeginClockFrame(double realDeltaSeconds) {
  frameSeconds_ = realDeltaSeconds;
  scaledFrameSeconds_ = ScreenTaken() ? 0.0 : realDeltaSeconds * std::max(0.0f, time.timeScale);
  time.unscaledDeltaTime = static_cast<float>(frameSeconds_);
  time.deltaTime = static_cast<float>(scaledFrameSeconds_);
}

void Engine::EndClockFrame() {
  time.time += scaledFrameSeconds_;
  time.realtimeSinceStartup += frameSeconds_;
  ++time.frameCount;
}

// Start runs in creation order on what was enabled and has not started.
// Only those components are visited, not every one in the world (a coin
// picked up shows a few things). What a Start hook enables starts in the same
// pass if it was created after the component starting, else next frame, as a
// walk over every component in creation order would have it.
void Engine::RunStartPass() {
  if (startDue_.empty()) return;
  std::vector<Component*>& batch = startBatch_;
  batch.clear();
  for (const Ref<Component>& due : startDue_)
    if (Component* c = due.Get()) batch.push_back(c);
  startDue_.clear();
  const auto inCreationOrder = [](const Component* a, const Component* b) {
    return a->engineSlot_ < b->engineSlot_;
  };
  std::sort(batch.begin(), batch.end(), inCreationOrder);
  for (size_t i = 0; i < batch.size(); ++i) {
    Component* c = batch[i];
    if (!c->onEnableCalled_ || c->startCalled_) continue;
    c->startCalled_ = true;
    c->Start();
    if (startDue_.empty()) continue;
    size_t waiting = 0;
    for (size_t k = 0; k < startDue_.size(); ++k) {
      Component* enabled = startDue_[k].Get();
      if (!enabled) continue;
      if (enabled->engineSlot_ > c->engineSlot_)
        batch.insert(std::upper_bound(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1, batch.end(),
                                      enabled, inCreationOrder),
                     enabled);
      else
        startDue_[waiting++] = startDue_[k];
    }
    startDue_.resize(waiting);
  }
}

void Engine::RunFixedSteps() {
  // A long hitch runs at most maximumDeltaTime of catch-up, as real engines do,
  // so one slow frame cannot snowball into more slow frames.
  fixedAccumulator_ += std::min(scaledFrameSeconds_,
                                static_cast<double>(Time::maximumDeltaTime * std::max(0.0f, time.timeScale)));
  constexpr double kStepEpsilon = 1e-9;
  while (fixedAccumulator_ + kStepEpsilon >= Time::fixedDeltaTime) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    time.fixedTime += Time::fixedDeltaTime;
    RunFrameHook(kFixedUpdateList);
    for (auto& system : systems_) system->FixedStep(*this, Time::fixedDeltaTime);
  }
}

// Calls one per-frame hook, in creation order, on the components that run.
void Engine::RunFrameHook(int list) {
  const std::vector<Component*>& hooked = hookLists_[list];
  for (size_t i = 0; i < hooked.size(); ++i) {
    Component* c = hooked[i];
    if (!c || !c->onEnableCalled_ || !c->startCalled_) continue;
    switch (list) {
      case kFixedUpdateList:
        c->FixedUpdate();
        break;
      case kUpdateList:
        c->Update();
        break;
      default:
        c->LateUpdate();
        break;
    }
  }
}

// ============================================================================
// Objects and component lifecycle
// ============================================================================

Object& Engine::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<Object>(*this, std::move(name));
  Object& o = *object;
  o.engineSlot_ = objects_.size();
  o.creationOrder_ = ++objectsCreated_;
  objects_.push_back(std::move(object));
  if (staging_) {
    o.staged_ = true;
    o.activeInHierarchy_ = false;
    staged_.push_back(&o);
  }
  if (parent) o.GetTransform().SetParent(parent, false);
  return o;
}

Object* Engine::FindObject(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->Name() == name && !o->IsDestroyPending() && !o->staged_) return o.get();
  return nullptr;
}

Object* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->CompareTag(tag) && o->ActiveInHierarchy() && !o->IsDestroyPending() && !o->staged_) return o.get();
  return nullptr;
}

void Engine::Register(Component& component) {
  component.engineSlot_ = components_.size();
  components_.push_back(&component);
  static constexpr uint8_t kHookBit[Component::kFrameHooks] = {
      Component::kFixedUpdateHook, Component::kUpdateHook, Component::kLateUpdateHook};
  for (int list = 0; list < Component::kFrameHooks; ++list) {
    if (component.hooksWithoutBody_ & kHookBit[list]) {
      component.hookSlots_[list] = kNotListed;
      continue;
    }
    component.hookSlots_[list] = hookLists_[list].size();
    hookLists_[list].push_back(&component);
  }
  if (buildDepth_ > 0) {
    component.activationDeferred_ = true;
    deferredActivations_.push_back(&component);
  } else {
    RefreshComponent(component);
  }
}

void Engine::EndBuild() {
  assert(buildDepth_ > 0);
  if (--buildDepth_ > 0) return;
  // Hooks may build more (a template instantiated from Awake); those are
  // appended and handled in the same loop.
  for (size_t i = 0; i < deferredActivations_.size(); ++i) {
    if (Component* c = deferredActivations_[i].Get()) {
      c->activationDeferred_ = false;
      RefreshComponent(*c);
    }
  }
  deferredActivations_.clear();
}

// Brings a component's hook state in line with its flags: Awake once the
// object is active, OnEnable/OnDisable as "active and enabled" changes.
void Engine::RefreshComponent(Component& c) {
  if (c.activationDeferred_) return;
  Object& o = *c.object_;
  if (!c.awakeCalled_ && o.ActiveInHierarchy() && !c.destroyPending_) {
    c.awakeCalled_ = true;
    c.Awake();
  }
  const bool shouldRun = c.awakeCalled_ && c.enabled_ && o.ActiveInHierarchy() && !c.destroyPending_;
  if (shouldRun && !c.onEnableCalled_) {
    c.onEnableCalled_ = true;
    if (!c.startCalled_) startDue_.emplace_back(&c);
    c.OnEnable();
  } else if (!shouldRun && c.onEnableCalled_) {
    c.onEnableCalled_ = false;
    sequences.StopOwnedBy(&c);
    c.OnDisable();
  }
}

void Engine::PropagateActivation(Object& o) {
  Transform* parent = o.GetTransform().Parent();
  const bool active = o.activeSelf_ && !o.staged_ && (!parent || parent->GetObject().activeInHierarchy_);
  if (active == o.activeInHierarchy_) return;
  o.activeInHierarchy_ = active;
  // Hooks may add components or children while we walk: components by index,
  // the children as they were, copied to the end of the kept walk list.
  const auto walkChildren = [&] {
    const size_t from = activationWalk_.size();
    const std::vector<Transform*>& children = o.GetTransform().Children();
    activationWalk_.insert(activationWalk_.end(), children.begin(), children.end());
    struct Trim {
      std::vector<Transform*>& walk;
      size_t from;
      ~Trim() { walk.resize(from); }
    } trim{activationWalk_, from};
    for (size_t i = from, end = activationWalk_.size(); i < end; ++i)
      PropagateActivation(activationWalk_[i]->GetObject());
  };
  if (active) {
    for (size_t i = 0; i < o.components_.size(); ++i) RefreshComponent(*o.components_[i]);
    walkChildren();
  } else {
    walkChildren();
    for (size_t i = 0; i < o.components_.size(); ++i) RefreshComponent(*o.components_[i]);
  }
}

// ============================================================================
// Destruction (end of frame)
// ============================================================================

void Engine::DestroyPending() {
  // Hooks may destroy more; keep going until nothing is left.
  while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    std::vector<Ref<Object>> objects;
    objects.swap(pendingObjectDestroys_);
    for (Ref<Object>& ref : objects)
      if (Object* o = ref.Get()) DestroyNow(*o);
    std::vector<Ref<Component>> components;
    components.swap(pendingComponentDestroys_);
    for (Ref<Component>& ref : components)
      if (Component* c = ref.Get()) DestroyComponentNow(*c);
  }
}

// The whole hierarchy is disabled first (children before parents), then
// destroyed in the same order, so OnDestroy never sees a live relative.
void Engine::DisableForDestroy(Object& o) {
  o.destroyPending_ = true;
  HierarchyChanged();
  std::vector<Transform*> children = o.GetTransform().Children();
  for (Transform* child : children) DisableForDestroy(child->GetObject());
  for (size_t i = 0; i < o.components_.size(); ++i) {
    o.components_[i]->destroyPending_ = true;
    RefreshComponent(*o.components_[i]);  // runs OnDisable if it was enabled
  }
}

void Engine::RunDestroyHooks(Object& o) {
  std::vector<Transform*> children = o.GetTransform().Children();
  for (Transform* child : children) RunDestroyHooks(child->GetObject());
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.awakeCalled_) {
      c.awakeCalled_ = false;
      c.OnDestroy();
    }
    sequences.StopOwnedBy(&c);
  }
}

void Engine::DestroyNow(Object& root) {
  DisableForDestroy(root);
  RunDestroyHooks(root);
  root.GetTransform().SetParent(nullptr, false);

  // Gather the hierarchy, then remove leaves first.
  std::vector<Object*> doomed{&root};
  for (size_t i = 0; i < doomed.size(); ++i)
    for (Transform* child : doomed[i]->GetTransform().Children()) doomed.push_back(&child->GetObject());
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    Object* o = *it;
    for (auto& c : o->components_) Unlist(*c);
    // Children are unlinked by hand: their parent goes in the same sweep.
    o->GetTransform().children_.clear();
    o->GetTransform().parent_ = nullptr;
    const size_t slot = o->engineSlot_;
    std::swap(objects_[slot], objects_.back());
    objects_[slot]->engineSlot_ = slot;
    objects_.pop_back();  // deletes the object and its components
  }
}

void Engine::DestroyComponentNow(Component& c) {
  RefreshComponent(c);  // destroyPending_ is set: runs OnDisable
  if (c.awakeCalled_) {
    c.awakeCalled_ = false;
    c.OnDestroy();
  }
  sequences.StopOwnedBy(&c);
  Unlist(c);
  auto& list = c.object_->components_;
  list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }));
}

// Empties the component's slots; the lists close up at the end of the frame.
void Engine::Unlist(Component& c) {
  components_[c.engineSlot_] = nullptr;
  for (int list = 0; list < Component::kFrameHooks; ++list)
    if (c.hookSlots_[list] != kNotListed) hookLists_[list][c.hookSlots_[list]] = nullptr;
  componentsHaveHoles_ = true;
}

void Engine::CompactComponents() {
  if (!componentsHaveHoles_) return;
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->engineSlot_ = i;
  for (int list = 0; list < Component::kFrameHooks; ++list) {
    std::vector<Component*>& hooked = hookLists_[list];
    std::erase(hooked, nullptr);
    for (size_t i = 0; i < hooked.size(); ++i) hooked[i]->hookSlots_[list] = i;
  }
  componentsHaveHoles_ = false;
}

// ============================================================================
// Scenes
// ============================================================================

void Engine::SetBuildList(std::vector<SceneDef> scenes) { buildList_ = std::move(scenes); }

int Engine::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

int Engine::BuildIndexNamed(std::string_view name) const {
  const int index = BuildIndexOf(name);
  if (index < 0) Log::Error("scene '" + std::string(name) + "' is not in the build list");
  return index;
}

std::shared_ptr<const AsyncSceneLoad> Engine::QueueLoad(int buildIndex, int framesToWait, bool inParts) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("scene " + std::to_string(buildIndex) + " is not in the build list");
    return nullptr;
  }
  if (pendingLoad_.progress) {
    pendingLoad_.progress->isDone = true;  // superseded
    DiscardStagedScene();
  }
  pendingLoad_ = {};
  pendingLoad_.buildIndex = buildIndex;
  pendingLoad_.framesToWait = framesToWait;
  const SceneDef& def = buildList_[static_cast<size_t>(buildIndex)];
  if (inParts && def.steps) pendingLoad_.parts = def.steps();
  pendingLoad_.progress = std::make_shared<AsyncSceneLoad>();
  return pendingLoad_.progress;
}

bool Engine::LoadScene(int buildIndex) { return QueueLoad(buildIndex, 0, false) != nullptr; }

bool Engine::LoadScene(std::string_view name) {
  const int index = BuildIndexNamed(name);
  return index >= 0 && LoadScene(index);
}

std::shared_ptr<const AsyncSceneLoad> Engine::LoadSceneAsync(int buildIndex) {
  return QueueLoad(buildIndex, 1, true);
}

std::shared_ptr<const AsyncSceneLoad> Engine::LoadSceneAsync(std::string_view name) {
  const int index = BuildIndexNamed(name);
  return index < 0 ? nullptr : LoadSceneAsync(index);
}

bool Engine::ReloadActiveScene() {
  if (activeScene_.buildIndex < 0) {
    Log::Error("no active scene to reload");
    return false;
  }
  return LoadScene(activeScene_.buildIndex);
}

bool Engine::StartScene(int buildIndex) {
  if (!QueueLoad(buildIndex, 0, false)) return false;
  SwitchScene();
  return true;
}

bool Engine::StartScene(std::string_view name) {
  const int index = BuildIndexNamed(name);
  return index >= 0 && StartScene(index);
}

void Engine::SwitchScene() {
  if (!pendingLoad_.progress) return;
  if (pendingLoad_.partsBuilt < pendingLoad_.parts.size()) {
    BuildNextPart();
    return;
  }
  if (pendingLoad_.parts.empty() && pendingLoad_.framesToWait > 0) {
    --pendingLoad_.framesToWait;
    pendingLoad_.progress->progress = 0.9f;
    return;
  }
  PendingLoad load = std::move(pendingLoad_);
  pendingLoad_ = {};

  // Everything that was not kept goes, with its hooks, before the new scene
  // wakes (Awake of the new scene sees no leftovers).
  for (size_t i = 0; i < objects_.size(); ++i) {
    Object& o = *objects_[i];
    if (!o.GetTransform().Parent() && !o.survivesSceneLoad_ && !o.staged_) o.Destroy();
  }
  DestroyPending();

  const SceneDef& def = buildList_[static_cast<size_t>(load.buildIndex)];
  activeScene_ = {load.buildIndex, def.name};
  if (!load.parts.empty())
    WakeStagedScene();
  else
    BuildScene(def);
  load.progress->progress = 1.0f;
  load.progress->isDone = true;
  for (auto& callback : onSceneStarted) callback(activeScene_);
}

void Engine::BuildScene(const SceneDef& def) {
  BuildScope scope(*this);
  if (def.steps) {
    for (SceneStep& part : def.steps()) part(*this);
  } else if (def.build) {
    def.build(*this);
  }
}

// One part per frame, at the end of the frame; its objects are staged: they
// exist and can be wired, but nothing wakes, draws, collides or is found by
// name until the whole scene is there.
void Engine::BuildNextPart() {
  std::shared_ptr<AsyncSceneLoad> progress = pendingLoad_.progress;
  SceneStep part = pendingLoad_.parts[pendingLoad_.partsBuilt];
  staging_ = true;
  {
    BuildScope scope(*this);
    part(*this);
  }
  staging_ = false;
  if (pendingLoad_.progress != progress) return;  // the part started another load
  ++pendingLoad_.partsBuilt;
  progress->progress =
      0.9f * static_cast<float>(pendingLoad_.partsBuilt) / static_cast<float>(pendingLoad_.parts.size());
}

// The staged objects join the scene as if it had been built in one go: their
// components wake in creation order once every one of them is active.
void Engine::WakeStagedScene() {
  BuildScope scope(*this);
  std::vector<Ref<Object>> staged = std::move(staged_);
  staged_.clear();
  for (Component* c : components_) {
    if (!c || c->destroyPending_ || !c->object_->staged_) continue;
    c->activationDeferred_ = true;
    deferredActivations_.push_back(c);
  }
  for (Ref<Object>& ref : staged)
    if (Object* o = ref.Get()) o->staged_ = false;
  for (Ref<Object>& ref : staged)
    if (Object* o = ref.Get()) PropagateActivation(*o);
}

void Engine::DiscardStagedScene() {
  std::vector<Ref<Object>> staged = std::move(staged_);
  staged_.clear();
  for (Ref<Object>& ref : staged) {
    Object* o = ref.Get();
    if (!o) continue;
    Transform* parent = o->GetTransform().Parent();
    if (!parent || !parent->GetObject().staged_) o->Destroy();
  }
}

void Engine::SetPrefStore(std::unique_ptr<PrefStore> store) { prefs_ = std::move(store); }

}  // namespace platform
