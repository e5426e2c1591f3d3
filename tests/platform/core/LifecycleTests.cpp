/*
 * Pins down when the engine calls a component's hooks and when objects really go away. Creating,
 * activating and enabling act at once, Start and the per-frame hooks wait for RunFrame, and
 * destruction waits for the end of that frame. Most tests attach recorders that write
 * "object.Hook" into one shared list and compare the whole list, so a missing, extra or misplaced
 * call fails. The rest watch handles turn empty and look objects up by name or type.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/HookLog.h"

using platform::Engine;
using platform::Object;
using platform::Ref;
using Hooks = std::vector<std::string>;

namespace {

constexpr float kFrame = 1.0f / 50.0f;  // one fixed step per frame

TEST(Lifecycle, HooksRunInOrderAcrossTheObjectsLife) {
  // Declared before the engine so that it outlives the recorders, which keep a reference to it.
  Hooks log;
  Engine engine;
  Object& car = engine.CreateObject("car");
  car.AddComponent<HookRecorder>(log);
  EXPECT_EQ(log, (Hooks{"car.Awake", "car.OnEnable"}));

  log.clear();
  engine.RunFrame(kFrame);
  // Start is put off until the first frame and then comes before that frame's fixed step. It does
  // not come again in the next frame.
  EXPECT_EQ(log, (Hooks{"car.Start", "car.FixedUpdate", "car.Update", "car.LateUpdate"}));

  log.clear();
  engine.RunFrame(kFrame);
  EXPECT_EQ(log, (Hooks{"car.FixedUpdate", "car.Update", "car.LateUpdate"}));

  log.clear();
  car.Destroy();
  EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
  engine.RunFrame(kFrame);
  // An object waiting for destruction still gets its full frame. OnDisable and OnDestroy follow
  // after LateUpdate.
  EXPECT_EQ(log,
            (Hooks{"car.FixedUpdate", "car.Update", "car.LateUpdate", "car.OnDisable", "car.OnDestroy"}));
}

// Components without per-frame hooks of their own (most of a scene: meshes,
// colliders, UI) are left out of the frame's calls; those around them keep
// theirs, in creation order, as components come, go and are switched off.
TEST(Lifecycle, PerFrameHooksKeepTheirOrderAroundComponentsThatHaveNone) {
  // Has one of the three per-frame hooks, so it must turn up in the Update pass and leave no gap
  // in the other two.
  struct OnlyUpdates : platform::Component {
    explicit OnlyUpdates(Hooks& log) : log(log) {}
    void Update() override { log.push_back(GetObject().Name() + ".Update"); }
    Hooks& log;
  };
  struct Still : platform::Component {};
  Hooks log;
  Engine engine;
  Object& a = engine.CreateObject("a");
  a.AddComponent<HookRecorder>(log);
  engine.CreateObject("still").AddComponent<Still>();
  Object& b = engine.CreateObject("b");
  b.AddComponent<OnlyUpdates>(log);
  Object& c = engine.CreateObject("c");
  c.AddComponent<Still>();
  c.AddComponent<HookRecorder>(log);
  // The frame goes phase by phase and not object by object: all fixed updates, then all updates,
  // then all late updates, each in creation order.
  const Hooks everyFrame{"a.FixedUpdate", "c.FixedUpdate", "a.Update",    "b.Update",
                         "c.Update",      "a.LateUpdate",  "c.LateUpdate"};

  // The first frame also holds the Start calls, so it is run and thrown away before comparing.
  engine.RunFrame(kFrame);
  log.clear();
  for (int frame = 0; frame < 2; ++frame) {
    engine.RunFrame(kFrame);
    EXPECT_EQ(log, everyFrame) << "frame " << frame;
    log.clear();
  }

  // Going, coming and switched off, silent ones among them.
  engine.FindObject("still")->Destroy();
  a.Destroy();
  c.GetComponent<Still>()->Destroy();
  engine.RunFrame(kFrame);
  log.clear();
  // Created last, so it must be called last, even if it takes the place in memory of something
  // just destroyed.
  Object& d = engine.CreateObject("d");
  d.AddComponent<Still>();
  d.AddComponent<HookRecorder>(log);
  b.GetComponent<OnlyUpdates>()->SetEnabled(false);
  engine.RunFrame(kFrame);
  EXPECT_EQ(log, (Hooks{"d.Awake", "d.OnEnable", "d.Start", "c.FixedUpdate", "d.FixedUpdate", "c.Update",
                        "d.Update", "c.LateUpdate", "d.LateUpdate"}));
  log.clear();
  b.GetComponent<OnlyUpdates>()->SetEnabled(true);
  engine.RunFrame(kFrame);
  // Back between d.FixedUpdate and c.Update: a component enabled again returns to its old place in
  // the order and is not added at the end.
  EXPECT_EQ(log, (Hooks{"c.FixedUpdate", "d.FixedUpdate", "b.Update", "c.Update", "d.Update", "c.LateUpdate",
                        "d.LateUpdate"}));
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
  struct Case {
    float frame;
    float timeScale;
    int frames;
    int expectedSteps;
  };
  const Case cases[] = {
      {1.0f / 60.0f, 1.0f, 60, 50},  // 50 steps per second whatever the frame rate
      {1.0f / 30.0f, 1.0f, 30, 50},
      {1.0f / 60.0f, 0.5f, 60, 25},
      {1.0f / 60.0f, 0.0f, 60, 0},  // paused: physics stands still
  };
  for (const Case& c : cases) {
    Hooks log;
    // A new engine for each case, so no leftover part of a fixed step carries over.
    Engine engine;
    engine.CreateObject("o").AddComponent<HookRecorder>(log);
    engine.time.timeScale = c.timeScale;
    for (int i = 0; i < c.frames; ++i) engine.RunFrame(c.frame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "o.FixedUpdate"), c.expectedSteps)
        << "frame " << c.frame << " scale " << c.timeScale;
    // Update follows the frames and not the scaled time, so it runs 60 times even when paused.
    EXPECT_EQ(std::count(log.begin(), log.end(), "o.Update"), c.frames);
  }
}

// While the scope is open a new component stays inactive and its Awake is held back. Closing the
// scope wakes it, by which time its fields are set.
TEST(Lifecycle, BuildScopeLetsTheBuilderWireFieldsBeforeAwake) {
  struct Wired : platform::Component {
    int* seen = nullptr;
    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = seen ? *seen : -1; }
  };
  Engine engine;
  int value = 7;
  Wired* w = nullptr;
  {
    Engine::BuildScope scope(engine);
    w = engine.CreateObject("w").AddComponent<Wired>();
    EXPECT_FALSE(w->IsActiveAndEnabled());
    w->seen = &value;
  }
  // Awake run straight from AddComponent would have found seen null and stored -1.
  EXPECT_EQ(w->valueAtAwake, 7);
  EXPECT_TRUE(w->IsActiveAndEnabled());
}

TEST(Lifecycle, ActivationPropagatesParentsFirstAndDeactivationChildrenFirst) {
  Hooks log;
  Engine engine;
  Object& root = engine.CreateObject("root");
  Object& child = engine.CreateObject("child", &root.GetTransform());
  Object& grandchild = engine.CreateObject("grandchild", &child.GetTransform());
  root.AddComponent<HookRecorder>(log);
  child.AddComponent<HookRecorder>(log);
  grandchild.AddComponent<HookRecorder>(log);
  log.clear();

  root.SetActive(false);
  EXPECT_EQ(log, (Hooks{"grandchild.OnDisable", "child.OnDisable", "root.OnDisable"}));
  // Switching off a parent leaves the child's own flag alone; only its state in the hierarchy
  // changes.
  EXPECT_TRUE(grandchild.ActiveSelf());
  EXPECT_FALSE(grandchild.ActiveInHierarchy());

  log.clear();
  root.SetActive(true);
  EXPECT_EQ(log, (Hooks{"root.OnEnable", "child.OnEnable", "grandchild.OnEnable"}));

  // A child switched off by itself stays off when its parent comes back.
  log.clear();
  child.SetActive(false);
  root.SetActive(false);
  root.SetActive(true);
  // The first two entries come from switching off the child. After that the root's changes reach
  // the root alone, since the branch below is already off and has to stay so.
  EXPECT_EQ(log, (Hooks{"grandchild.OnDisable", "child.OnDisable", "root.OnDisable", "root.OnEnable"}));
  EXPECT_FALSE(grandchild.ActiveInHierarchy());
}

// Adding to an inactive object owes the component its Awake, and a frame run meanwhile does not
// pay it. The first activation does, followed at once by OnEnable.
TEST(Lifecycle, ComponentsOnInactiveObjectsWakeOnFirstActivation) {
  Hooks log;
  Engine engine;
  Object& panel = engine.CreateObject("panel");
  panel.SetActive(false);
  panel.AddComponent<HookRecorder>(log);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(log.empty());

  panel.SetActive(true);
  engine.RunFrame(kFrame);
  EXPECT_EQ(log, (Hooks{"panel.Awake", "panel.OnEnable", "panel.Start", "panel.FixedUpdate", "panel.Update",
                        "panel.LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentSkipsUpdatesButKeepsItsObject) {
  Hooks log;
  Engine engine;
  auto* recorder = engine.CreateObject("o").AddComponent<HookRecorder>(log);
  recorder->SetEnabled(false);
  log.clear();
  engine.RunFrame(kFrame);
  EXPECT_TRUE(log.empty());
  recorder->SetEnabled(true);
  // OnEnable comes straight from SetEnabled. Start is still owed, as the component was off during
  // its only frame so far, and it waits for the next one.
  EXPECT_EQ(log, (Hooks{"o.OnEnable"}));
}

TEST(Lifecycle, ReparentingUnderAnInactiveObjectDisables) {
  Hooks log;
  Engine engine;
  Object& hidden = engine.CreateObject("hidden");
  hidden.SetActive(false);
  Object& coin = engine.CreateObject("coin");
  coin.AddComponent<HookRecorder>(log);
  log.clear();
  // Moving an object under another parent changes its active state at once, without a frame in
  // between.
  coin.GetTransform().SetParent(&hidden.GetTransform());
  EXPECT_EQ(log, (Hooks{"coin.OnDisable"}));
  coin.GetTransform().SetParent(nullptr);
  EXPECT_EQ(log, (Hooks{"coin.OnDisable", "coin.OnEnable"}));
}

TEST(Destroy, IsDeferredAndTakesChildrenWithIt) {
  Hooks log;
  Engine engine;
  Object& parent = engine.CreateObject("parent");
  Object& child = engine.CreateObject("child", &parent.GetTransform());
  parent.AddComponent<HookRecorder>(log);
  auto* childRecorder = child.AddComponent<HookRecorder>(log);
  Ref<Object> parentRef = &parent;
  Ref<Object> childRef = &child;
  Ref<HookRecorder> recorderRef = childRecorder;
  engine.RunFrame(kFrame);
  log.clear();

  parent.Destroy();
  parent.Destroy();  // twice is harmless
  // Until the frame ends, a handle to an object marked for destruction is still full and may be
  // used.
  EXPECT_TRUE(parentRef);
  EXPECT_TRUE(parentRef->IsDestroyPending());
  engine.RunFrame(kFrame);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recorderRef);
  EXPECT_EQ(recorderRef.Get(), nullptr);
  // Still ran its last frame, then children go first.
  const Hooks tail(log.end() - 4, log.end());
  EXPECT_EQ(tail, (Hooks{"child.OnDisable", "parent.OnDisable", "child.OnDestroy", "parent.OnDestroy"}));
  EXPECT_TRUE(engine.Objects().empty());
}

// A handle must tell its own object from a later one, even when both have lived at the same
// address.
TEST(Destroy, RefToANewObjectInAReusedSlotStaysEmpty) {
  Engine engine;
  Ref<Object> old = &engine.CreateObject("old");
  old->Destroy();
  engine.RunFrame(kFrame);
  Object& fresh = engine.CreateObject("fresh");  // likely takes the freed slot
  EXPECT_FALSE(old);
  EXPECT_EQ(Ref<Object>(&fresh).Get(), &fresh);
}

TEST(Destroy, HooksThatDestroyMoreAreFollowedThrough) {
  struct DestroysOther : platform::Component {
    Ref<Object> other;
    void OnDestroy() override {
      // Runs while the engine is already destroying objects at the end of the frame. The new
      // request has to be met in that same RunFrame, as the test runs no second one.
      if (other) other->Destroy();
    }
  };
  Engine engine;
  Object& a = engine.CreateObject("a");
  Ref<Object> b = &engine.CreateObject("b");
  a.AddComponent<DestroysOther>()->other = b;
  a.Destroy();
  engine.RunFrame(kFrame);
  EXPECT_FALSE(b);
  EXPECT_TRUE(engine.Objects().empty());
}

TEST(Destroy, SingleComponentGoesAndTheObjectStays) {
  Hooks log;
  Engine engine;
  Object& o = engine.CreateObject("o");
  Ref<HookRecorder> recorder = o.AddComponent<HookRecorder>(log);
  // Destroys the component alone, with the same delay as for a whole object.
  recorder->Destroy();
  engine.RunFrame(kFrame);
  EXPECT_FALSE(recorder);
  EXPECT_EQ(o.GetComponent<HookRecorder>(), nullptr);
  EXPECT_EQ(log.back(), "o.OnDestroy");
}

TEST(Destroy, EngineTeardownEmptiesEveryReference) {
  // Lives longer than the engine, so it is tested when there is no engine left to ask.
  Ref<Object> survivor;
  {
    Engine engine;
    Object& o = engine.CreateObject("survivor");
    // This spares the object from scene loads, not from the end of the engine.
    o.DontDestroyOnLoad();
    survivor = &o;
  }
  EXPECT_FALSE(survivor);
}

struct Marker : platform::Component {};

TEST(Find, FindsComponentsOnActiveObjectsOnly) {
  Engine engine;
  Object& hidden = engine.CreateObject("hidden");
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  // The search by type skips inactive objects, while the search by name further down still finds
  // them.
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
  Marker* shown = engine.CreateObject("shown").AddComponent<Marker>();
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), shown);
  EXPECT_EQ(engine.FindObject("hidden"), &hidden);
  EXPECT_EQ(hidden.GetComponent<Marker>(), hidden.GetComponent<Marker>());
}

struct Singleton : platform::Component {
  static Ref<Singleton> instance;
  int value = 0;
  // Whichever copy wakes first takes the static handle. A later one leaves it alone and has its
  // whole object destroyed, not only the component.
  void Awake() override { platform::ClaimFirstInstance(instance, *this); }
};
Ref<Singleton> Singleton::instance;

TEST(Find, FirstInstanceWinsAndLaterCopiesRemoveThemselves) {
  Engine engine;
  Singleton* first = engine.CreateObject("first").AddComponent<Singleton>();
  first->value = 1;
  Ref<Object> second = &engine.CreateObject("second");
  second->AddComponent<Singleton>();
  // Checked before the frame runs, while both copies still exist: the second Awake must not have
  // replaced the handle even for a moment.
  EXPECT_EQ(Singleton::instance.Get(), first);
  engine.RunFrame(kFrame);
  EXPECT_FALSE(second);
  EXPECT_EQ(Singleton::instance->value, 1);
}

}  // namespace
