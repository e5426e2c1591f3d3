/*
 * Checks how the engine swaps scenes, using build lists whose builder functions create logging
 * objects and count their own runs. StartScene builds at once, while LoadScene and LoadSceneAsync
 * record a request that later RunFrame calls carry out, so the tests look at the state both before
 * and after a frame. A scene given in parts is staged over several frames, inactive and hidden
 * from FindObject, until one frame removes the old scene and wakes the new one. The last test
 * covers work posted to the engine from another thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "support/HookLog.h"

using platform::Engine;
using platform::Object;
using platform::Ref;
using Hooks = std::vector<std::string>;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct SceneFixture : ::testing::Test {
  // Declared before engine and so destroyed after it, which keeps the log alive for any hook that
  // teardown runs.
  Hooks log;
  Engine engine;
  int menuBuilds = 0;

  void SetUp() override {
    // Position in this list is the build index: splash is 0 and home is 1.
    engine.SetBuildList({
        {"splash",
         [this](Engine& e) {
           Object& keeper = e.CreateObject("keeper");
           keeper.AddComponent<HookRecorder>(log);
           keeper.DontDestroyOnLoad();
           e.CreateObject("logo", nullptr).AddComponent<HookRecorder>(log);
         }},
        {"home",
         [this](Engine& e) {
           ++menuBuilds;
           e.CreateObject("menu").AddComponent<HookRecorder>(log);
         }},
    });
  }
};

TEST_F(SceneFixture, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
  ASSERT_TRUE(engine.StartScene(0));
  EXPECT_EQ(engine.ActiveScene().name, "splash");
  Ref<Object> keeper = engine.FindObject("keeper");
  Ref<Object> logo = engine.FindObject("logo");
  engine.RunFrame(kFrame);

  std::vector<std::string> started;
  engine.onSceneStarted.push_back([&](const platform::SceneInfo& s) { started.push_back(s.name); });
  ASSERT_TRUE(engine.LoadScene("home"));
  EXPECT_TRUE(logo) << "still there until the frame ends";
  log.clear();
  engine.RunFrame(kFrame);
  EXPECT_FALSE(logo);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(engine.ActiveScene().buildIndex, 1);
  EXPECT_EQ(started, (std::vector<std::string>{"home"}));
  // The old scene is torn down before the new one wakes.
  const auto logoGone = std::find(log.begin(), log.end(), "logo.OnDestroy");
  const auto menuAwake = std::find(log.begin(), log.end(), "menu.Awake");
  // A failed find returns end; without these two checks a menu.Awake that was never logged would
  // still compare as later than logo.OnDestroy.
  ASSERT_NE(logoGone, log.end());
  ASSERT_NE(menuAwake, log.end());
  EXPECT_LT(logoGone, menuAwake);
  EXPECT_EQ(std::count(log.begin(), log.end(), "keeper.OnDestroy"), 0);
}

TEST_F(SceneFixture, ReloadBuildsTheActiveSceneAgain) {
  engine.StartScene("home");
  // Both builds name their object menu, so the handle, not the name, tells the old one from the
  // new.
  Ref<Object> firstMenu = engine.FindObject("menu");
  ASSERT_TRUE(engine.ReloadActiveScene());
  engine.RunFrame(kFrame);
  EXPECT_FALSE(firstMenu);
  EXPECT_NE(engine.FindObject("menu"), nullptr);
  EXPECT_EQ(menuBuilds, 2);
}

TEST_F(SceneFixture, AsyncLoadReportsProgressAndSwitchesAFrameLater) {
  engine.StartScene(0);
  auto load = engine.LoadSceneAsync("home");
  ASSERT_TRUE(load);
  EXPECT_EQ(load->progress, 0.0f);
  // The first frame brings progress to 0.9 with the old scene still active; the second makes the
  // switch, and just then do isDone and 1.0 appear.
  engine.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(engine.ActiveScene().name, "splash");
  engine.RunFrame(kFrame);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(load->progress, 1.0f);
  EXPECT_EQ(engine.ActiveScene().name, "home");
}

TEST_F(SceneFixture, UnknownScenesAreRefusedWithAnError) {
  engine.StartScene(0);
  platform::LogCapture capture;
  // Two scenes make 0 and 1 the valid indices, so 7 and -1 fall outside on either side. A refused
  // load queues nothing, and the frame below leaves splash active.
  EXPECT_FALSE(engine.LoadScene("nowhere"));
  EXPECT_FALSE(engine.LoadScene(7));
  EXPECT_FALSE(engine.LoadSceneAsync(-1));
  EXPECT_TRUE(capture.Contains("nowhere"));
  engine.RunFrame(kFrame);
  EXPECT_EQ(engine.ActiveScene().name, "splash");
}

// A scene given in three parts: a root with a child, a second root that was
// switched off, and a third part that wires the first root to the others.
struct ScenePartsFixture : ::testing::Test {
  Hooks log;
  Engine engine;
  int partsRun = 0;

  void SetUp() override {
    engine.SetBuildList({
        {"menu", [this](Engine& e) { e.CreateObject("menu").AddComponent<HookRecorder>(log); }},
        platform::SceneDef::InParts(
            "run",
            [this] {
              return std::vector<platform::SceneStep>{
                  [this](Engine& e) {
                    ++partsRun;
                    Object& a = e.CreateObject("a");
                    a.AddComponent<HookRecorder>(log);
                    e.CreateObject("a child", &a.GetTransform()).AddComponent<HookRecorder>(log);
                  },
                  [this](Engine& e) {
                    ++partsRun;
                    Object& b = e.CreateObject("b");
                    b.AddComponent<HookRecorder>(log);
                    // In a staged build b is switched off before it has woken, so it logs no Awake
                    // at the swap.
                    b.SetActive(false);
                  },
                  [this](Engine& e) {
                    ++partsRun;
                    e.CreateObject("c").AddComponent<HookRecorder>(log);
                  },
              };
            }),
    });
    engine.StartScene("menu");
    engine.RunFrame(kFrame);
    log.clear();
  }
};

TEST_F(ScenePartsFixture, AnAsyncLoadBuildsOnePartPerFrameOutOfSightThenWakesItAllAtOnce) {
  auto load = engine.LoadSceneAsync("run");
  ASSERT_TRUE(load);
  EXPECT_EQ(engine.PendingSceneLoad(), load);
  std::vector<float> progress;
  // One part a frame for three frames, each adding a third of 0.9: 0.3, 0.6, 0.9. The last tenth
  // waits for the swap in a fourth frame.
  for (int frame = 0; frame < 3; ++frame) {
    engine.RunFrame(kFrame);
    progress.push_back(load->progress);
    EXPECT_EQ(partsRun, frame + 1);
    EXPECT_EQ(engine.ActiveScene().name, "menu") << "the old scene runs on while parts build";
    EXPECT_EQ(engine.FindObject("a"), nullptr) << "staged objects are not found by name";
  }
  EXPECT_NEAR(progress[0], 0.3f, 1e-6f);
  EXPECT_NEAR(progress[1], 0.6f, 1e-6f);
  EXPECT_NEAR(progress[2], 0.9f, 1e-6f);
  // Nothing staged woke, ran or showed; the menu kept updating.
  for (const std::string& entry : log) EXPECT_EQ(entry.rfind("menu.", 0), 0u) << entry;
  // FindObject hides staged objects, so the full object list is searched to show that a exists and
  // is inactive.
  Object* staged = nullptr;
  for (const auto& o : engine.Objects())
    if (o->Name() == "a") staged = o.get();
  ASSERT_NE(staged, nullptr);
  EXPECT_FALSE(staged->ActiveInHierarchy());

  log.clear();
  engine.RunFrame(kFrame);
  // FixedUpdate, Update and LateUpdate all contain this word. Dropping them leaves the waking and
  // destroying hooks, whose order does not depend on how many fixed steps fell into the frame.
  std::erase_if(log, [](const std::string& entry) { return entry.find("Update") != std::string::npos; });
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  EXPECT_EQ(engine.ActiveScene().name, "run");
  EXPECT_EQ(engine.PendingSceneLoad(), nullptr);
  // The old scene went first; the new one woke in creation order; b stays off.
  EXPECT_EQ(log, (Hooks{"menu.OnDisable", "menu.OnDestroy", "a.Awake", "a.OnEnable", "a child.Awake",
                        "a child.OnEnable", "c.Awake", "c.OnEnable"}));
  EXPECT_NE(engine.FindObject("a"), nullptr);
  ASSERT_NE(engine.FindObject("b"), nullptr);
  EXPECT_FALSE(engine.FindObject("b")->ActiveSelf());
  engine.RunFrame(kFrame);
  EXPECT_NE(std::find(log.begin(), log.end(), "c.Start"), log.end());
}

TEST_F(ScenePartsFixture, AnyOtherLoadBuildsEveryPartInOneGo) {
  ASSERT_TRUE(engine.LoadScene("run"));
  engine.RunFrame(kFrame);
  EXPECT_EQ(partsRun, 3);
  EXPECT_EQ(engine.ActiveScene().name, "run");
  EXPECT_TRUE(engine.FindObject("a child")->ActiveInHierarchy());
}

TEST_F(ScenePartsFixture, ALoadAskedForMidwayDropsTheStagedParts) {
  engine.LoadSceneAsync("run");
  engine.RunFrame(kFrame);
  ASSERT_EQ(partsRun, 1);
  // The new request replaces the pending one: partsRun stays at 1, and since a never woke it
  // leaves no hook in the log, not even OnDestroy.
  engine.LoadScene("menu");
  engine.RunFrame(kFrame);
  EXPECT_EQ(partsRun, 1);
  EXPECT_EQ(engine.ActiveScene().name, "menu");
  for (const auto& o : engine.Objects()) EXPECT_NE(o->Name(), "a") << "the half-built scene is gone";
  for (const std::string& entry : log) EXPECT_EQ(entry.find("a."), std::string::npos) << entry;
}

TEST(MainThreadQueue, WorkFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
  Engine engine;
  std::vector<std::thread::id> ranOn;
  std::thread worker(
      [&] { engine.mainThreadQueue.Post([&] { ranOn.push_back(std::this_thread::get_id()); }); });
  // Joining first makes sure the work has been posted, so the empty list below means the queue is
  // holding it and not that the worker is late.
  worker.join();
  EXPECT_TRUE(ranOn.empty());
  engine.RunFrame(kFrame);
  ASSERT_EQ(ranOn.size(), 1u);
  EXPECT_EQ(ranOn[0], std::this_thread::get_id());
}

}  // namespace
