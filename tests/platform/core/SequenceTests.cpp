/*
 * Checks coroutines that components start and the engine resumes as frames go by. StartSequence
 * runs the body at once up to its first wait; from then on RunFrame or Simulate moves it along,
 * and the tests compare the frame numbers or notes that the body recorded on the way. Scaled,
 * real-time, end-of-frame and conditional waits are covered, as are nested sequences. Another
 * group shows that a sequence ends with its component, however that is switched off or destroyed,
 * and that its coroutine frame is then freed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "support/HookLog.h"

using platform::Engine;
using platform::Object;
using platform::Sequence;
using Hooks = std::vector<std::string>;

namespace {

// Records the frame on which each step of a sequence ran, and whether the
// coroutine frame has been freed (its locals destroyed).
struct Runner : platform::Component {
  std::vector<uint64_t> stepFrames;
  // Shared so that a test can keep its own copy and read the flag after the Runner has been
  // destroyed.
  std::shared_ptr<bool> frameFreed = std::make_shared<bool>(false);

  struct FreedFlag {
    std::shared_ptr<bool> flag;
    // Runs when the coroutine frame is freed, whether the body reached its end or the sequence was
    // dropped at a wait.
    ~FreedFlag() { *flag = true; }
  };

  uint64_t Frame() const { return GetEngine().time.frameCount; }

  Sequence Waits(float seconds, int times) {
    FreedFlag guard{frameFreed};
    stepFrames.push_back(Frame());
    for (int i = 0; i < times; ++i) {
      co_await platform::Wait(seconds);
      stepFrames.push_back(Frame());
    }
  }
  Sequence WaitsRealtime(float seconds) {
    co_await platform::WaitRealtime(seconds);
    stepFrames.push_back(Frame());
  }
  Sequence WaitsForever() {
    FreedFlag guard{frameFreed};
    for (;;) co_await platform::NextFrame();
  }
};

constexpr float kFrame = 1.0f / 60.0f;

TEST(Sequence, WaitResumesOnTheFrameItsTimeIsReached) {
  struct Case {
    int fps;
    float seconds;
    uint64_t expectedFrame;  // started on frame 0
  };
  // The first RunFrame is frame 0 and starts at time 0, so frame n starts at n / fps: at 60 fps a
  // 1 s wait is due on frame 60, at 50 fps a 0.02 s wait on frame 1.
  const Case cases[] = {{60, 1.0f, 60},
                        {30, 1.0f, 30},
                        {60, 0.5f, 30},
                        {50, 0.02f, 1},
                        {60, 0.0f, 1}};  // a zero wait still yields a frame
  for (const Case& c : cases) {
    Engine engine;
    Runner* r = engine.CreateObject("r").AddComponent<Runner>();
    r->StartSequence(r->Waits(c.seconds, 1));
    ASSERT_EQ(r->stepFrames.size(), 1u) << "runs at once up to its first wait";
    for (int i = 0; i < 200 && r->stepFrames.size() < 2; ++i)
      engine.RunFrame(1.0f / static_cast<float>(c.fps));
    ASSERT_EQ(r->stepFrames.size(), 2u);
    EXPECT_EQ(r->stepFrames[1], c.expectedFrame) << c.fps << " fps, " << c.seconds << " s";
  }
}

TEST(Sequence, RepeatedSecondWaitsDoNotDrift) {
  Engine engine;
  Runner* r = engine.CreateObject("r").AddComponent<Runner>();
  r->StartSequence(r->Waits(1.0f, 120));
  engine.Simulate(121.0f, kFrame);
  ASSERT_EQ(r->stepFrames.size(), 121u);
  // Entry i is due at i seconds, the last on frame 7200. Were each wait to end one frame late, the
  // error would grow to 120 frames by then.
  for (size_t i = 0; i < r->stepFrames.size(); ++i) EXPECT_EQ(r->stepFrames[i], i * 60);
}

TEST(Sequence, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
  Engine engine;
  Runner* scaled = engine.CreateObject("scaled").AddComponent<Runner>();
  Runner* real = engine.CreateObject("real").AddComponent<Runner>();
  scaled->StartSequence(scaled->Waits(1.0f, 1));
  real->StartSequence(real->WaitsRealtime(1.0f));
  engine.time.timeScale = 0.0f;
  engine.Simulate(5.0f, kFrame);
  EXPECT_EQ(scaled->stepFrames.size(), 1u);
  ASSERT_EQ(real->stepFrames.size(), 1u);
  EXPECT_EQ(real->stepFrames[0], 60u);

  engine.time.timeScale = 1.0f;  // resumes where it stood: one more second
  // Frames 0 to 299 ran at scale 0 and these 60 are frames 300 to 359, so scaled time reaches 1 s
  // at the start of frame 360.
  engine.Simulate(1.0f, kFrame);
  EXPECT_EQ(scaled->stepFrames.size(), 1u) << "the frame that starts at 1 s is still ahead";
  engine.RunFrame(kFrame);
  EXPECT_EQ(scaled->stepFrames.size(), 2u);
  EXPECT_EQ(scaled->stepFrames[1], 360u);
}

TEST(Sequence, EndOfFrameRunsAfterLateUpdateAndBeforeDestruction) {
  struct Ordered : HookRecorder {
    using HookRecorder::HookRecorder;
    Sequence AtEnd() {
      co_await platform::EndOfFrame();
      Note("EndOfFrame");
      // The object is destroyed at the end of this frame, so the sequence never resumes from here
      // and NextFrame stays out of the log.
      co_await platform::NextFrame();
      Note("NextFrame");
    }
  };
  Hooks log;
  Engine engine;
  Object& o = engine.CreateObject("o");
  auto* c = o.AddComponent<Ordered>(log);
  engine.RunFrame(kFrame);
  log.clear();
  c->StartSequence(c->AtEnd());
  o.Destroy();
  engine.RunFrame(kFrame);
  EXPECT_EQ(log, (Hooks{"o.FixedUpdate", "o.Update", "o.LateUpdate", "o.EndOfFrame", "o.OnDisable",
                        "o.OnDestroy"}));
}

TEST(Sequence, UntilWaitsForItsCondition) {
  struct Gate : platform::Component {
    bool open = false;
    int passed = 0;
    Sequence Pass() {
      co_await platform::Until([this] { return open; });
      ++passed;
    }
  };
  Engine engine;
  Gate* g = engine.CreateObject("g").AddComponent<Gate>();
  g->open = true;  // true already: still waits for a later frame
  g->StartSequence(g->Pass());
  EXPECT_EQ(g->passed, 0);
  // The condition is tested when a frame runs, not remembered from the start: closing the gate
  // before the first frame keeps the sequence waiting.
  g->open = false;
  engine.Simulate(1.0f, kFrame);
  EXPECT_EQ(g->passed, 0);
  g->open = true;
  engine.RunFrame(kFrame);
  EXPECT_EQ(g->passed, 1);
}

TEST(Sequence, StopsWithItsComponent) {
  enum class How { Stop, DisableComponent, DeactivateParent, DestroyObject };
  for (How how : {How::Stop, How::DisableComponent, How::DeactivateParent, How::DestroyObject}) {
    Engine engine;
    Object& parent = engine.CreateObject("parent");
    Runner* r = engine.CreateObject("r", &parent.GetTransform()).AddComponent<Runner>();
    // Copied now because destroying the parent takes r with it.
    std::shared_ptr<bool> freed = r->frameFreed;
    platform::SequenceHandle h = r->StartSequence(r->WaitsForever());
    ASSERT_TRUE(engine.sequences.IsRunning(h));
    engine.RunFrame(kFrame);
    switch (how) {
      case How::Stop:
        r->StopSequence(h);
        break;
      case How::DisableComponent:
        r->SetEnabled(false);
        break;
      case How::DeactivateParent:
        parent.SetActive(false);
        break;
      case How::DestroyObject:
        parent.Destroy();
        break;
    }
    // Destruction waits for the end of a frame, so all four ways are checked after this one.
    engine.RunFrame(kFrame);
    EXPECT_TRUE(*freed) << static_cast<int>(how);
    EXPECT_FALSE(engine.sequences.IsRunning(h));
    EXPECT_EQ(engine.sequences.Count(), 0u);
  }
}

TEST(Sequence, InactiveComponentCannotStartOne) {
  Engine engine;
  Object& o = engine.CreateObject("o");
  Runner* r = o.AddComponent<Runner>();
  o.SetActive(false);
  platform::LogCapture capture;
  // Calling Waits just creates the sequence; its body begins in StartSequence. A refusal therefore
  // runs none of it, and the returned handle is false.
  EXPECT_FALSE(r->StartSequence(r->Waits(1.0f, 1)));
  EXPECT_TRUE(r->stepFrames.empty());
  EXPECT_TRUE(capture.Contains("not active"));
}

TEST(Sequence, SubSequencesRunToTheirEndInsideTheParent) {
  struct Nested : platform::Component {
    std::vector<std::string> steps;
    Sequence Inner() {
      steps.push_back("inner start");
      co_await platform::Wait(0.5f);
      steps.push_back("inner end");
    }
    Sequence Outer() {
      steps.push_back("outer start");
      co_await Inner();
      steps.push_back("outer after inner");
      co_await platform::Wait(0.5f);
      steps.push_back("outer end");
    }
  };
  Engine engine;
  Nested* n = engine.CreateObject("n").AddComponent<Nested>();
  n->StartSequence(n->Outer());
  EXPECT_EQ(n->steps, (std::vector<std::string>{"outer start", "inner start"}));
  // That makes 31 frames, the last starting at 30 / 60 = 0.5 s. The outer wait begins there and is
  // due at 1 s, on frame 60, which the next 30 frames just reach.
  engine.Simulate(0.5f + kFrame, kFrame);  // frames starting at 0 .. 0.5 s
  ASSERT_EQ(n->steps.size(), 4u);
  EXPECT_EQ(n->steps[2], "inner end");
  EXPECT_EQ(n->steps[3], "outer after inner") << "the parent goes on in the same frame";
  engine.Simulate(0.5f, kFrame);
  EXPECT_EQ(n->steps.back(), "outer end");
  EXPECT_EQ(engine.sequences.Count(), 0u);
}

TEST(Sequence, ASequenceMayDeactivateItsOwnObject) {
  struct SelfHiding : platform::Component {
    bool after = false;
    Sequence Hide() {
      co_await platform::NextFrame();
      GetObject().SetActive(false);  // stops this very sequence
      after = true;                  // the rest of this step still runs
      co_await platform::NextFrame();
      after = false;  // never reached
    }
  };
  Engine engine;
  SelfHiding* s = engine.CreateObject("s").AddComponent<SelfHiding>();
  s->StartSequence(s->Hide());
  engine.Simulate(0.5f, kFrame);
  EXPECT_TRUE(s->after);
  EXPECT_EQ(engine.sequences.Count(), 0u);
}

TEST(Sequence, ARunningSequenceKnowsItsOwnHandle) {
  // Two sequences of one kind share a slot for "the one running": the first
  // to finish must recognise the slot as someone else's.
  struct Slots : platform::Component {
    platform::SequenceHandle kept;
    std::vector<bool> ownAtTheEnd;
    Sequence Fill(int frames) {
      for (int i = 0; i < frames; ++i) co_await platform::NextFrame();
      // Fill(0) would get here before StartSequence has returned, hence before kept is assigned;
      // the waits give the caller time to store the handle.
      ownAtTheEnd.push_back(kept == GetEngine().sequences.Current());
    }
  };
  Engine engine;
  Slots* s = engine.CreateObject("s").AddComponent<Slots>();
  s->kept = s->StartSequence(s->Fill(3));
  const platform::SequenceHandle second = s->StartSequence(s->Fill(5));
  // The first sequence ends after 3 frames and finds the second's handle in kept, so it records
  // false; the second ends after 5 and records true.
  s->kept = second;
  engine.Simulate(0.2f, kFrame);
  EXPECT_EQ(s->ownAtTheEnd, (std::vector<bool>{false, true}));
  EXPECT_FALSE(engine.sequences.Current()) << "no sequence runs outside the scheduler";
}

}  // namespace
