// Time scale, pause, routines, tweens and the single-instance rule.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/single_component.h"

namespace ls::engine {
namespace {

// Tiny but not zero: at this scale one real second adds 0.0000001 s of game time, so game waits
// practically stand still.
constexpr float kPause = 0.0000001f;

struct StepCounter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

TEST(Clock, FixedStepsFollowGameTime) {
  Engine engine;
  auto& c = engine.CreateObject("c").AddComponent<StepCounter>();
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
  EXPECT_EQ(c.steps, 50);  // one second of 0.02 s steps
  // The next real second is only 0.5 s of game time, which adds 25 steps: 50 + 25 = 75.
  engine.SetTimeScale(0.5f);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
  EXPECT_EQ(c.steps, 75);
  // A long stall is capped, not replayed.
  engine.SetTimeScale(1);
  engine.Frame(10.0);
  // Replayed in full, ten seconds would be 500 steps; at most 13 are accepted.
  EXPECT_LE(c.steps, 75 + 13);
}

// Holds one routine for each kind of wait, with a counter that tells how often it got past it.
// Start launches five. Frames and Steps loop until they are stopped, the other three end after one
// wait.
class Waiter : public Component {
 public:
  int game = 0, real = 0, frames = 0, steps = 0, until = 0;
  bool flag = false;
  void Start() override {
    StartRoutine(Game());
    StartRoutine(Real());
    StartRoutine(Frames());
    StartRoutine(Steps());
    StartRoutine(Until());
  }
  Routine Game() {
    co_await WaitSeconds(1.0);
    ++game;
  }
  Routine Real() {
    co_await WaitRealSeconds(1.0);
    ++real;
  }
  Routine Frames() {
    for (;;) {
      co_await NextFrame();
      ++frames;
    }
  }
  Routine Steps() {
    for (;;) {
      co_await NextPhysicsStep();
      ++steps;
    }
  }
  Routine Until() {
    // The condition reads flag through `this`, so the routine must not outlive its component.
    co_await WaitUntil([this] { return flag; });
    ++until;
  }
};

TEST(Pause, StopsStepsAndGameWaitsWhileRealTimeGoesOn) {
  Engine engine;
  auto& w = engine.CreateObject("w").AddComponent<Waiter>();
  float realTween = 0, gameTween = 0;
  engine.tweens().Value(0, 1, 1.0f, [&](float v) { realTween = v; }, {}, {.realTime = true});
  engine.tweens().Value(0, 1, 1.0f, [&](float v) { gameTween = v; });
  // Runs Start, and with it the routines, at full speed. The game tween may already be 0.02 s into
  // its one second when the pause begins, hence a limit of 0.05 below and not 0.
  engine.Frame(0.02);
  engine.SetTimeScale(kPause);
  const int stepsAtPause = w.steps;
  for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60.0);  // two real seconds
  EXPECT_EQ(w.steps, stepsAtPause);
  EXPECT_EQ(w.game, 0);
  EXPECT_EQ(w.real, 1);
  // 120 frames were run; one is left as slack.
  EXPECT_GE(w.frames, 119);
  EXPECT_FLOAT_EQ(realTween, 1.f);
  EXPECT_LT(gameTween, 0.05f);
  w.flag = true;
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(w.until, 1) << "WaitUntil is checked each frame, paused or not";
  engine.SetTimeScale(1);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
  EXPECT_EQ(w.game, 1);
  EXPECT_GT(w.steps, stepsAtPause);
}

TEST(Routines, NextFrameIsNeverTheCurrentFrame) {
  struct Starter : Component {
    int resumed = 0;
    bool started = false;
    void Update() override {
      if (!started) {
        started = true;
        // Started in the middle of a frame: a routine resumed later in that same frame would make
        // `resumed` 1 too early.
        StartRoutine(Run());
      }
    }
    Routine Run() {
      co_await NextFrame();
      ++resumed;
    }
  };
  Engine engine;
  auto& s = engine.CreateObject("s").AddComponent<Starter>();
  engine.Frame(0.016);
  EXPECT_EQ(s.resumed, 0);
  engine.Frame(0.016);
  EXPECT_EQ(s.resumed, 1);
}

TEST(Routines, StopWithTheirComponentAndNestedRunsInline) {
  struct Owner : Component {
    // Both pointers lead to locals of the test, so the counts can still be read after the
    // component is gone.
    int* done = nullptr;
    int* innerDone = nullptr;
    Routine Inner() {
      co_await WaitSeconds(0.5);
      ++*innerDone;
    }
    Routine Outer() {
      // Outer goes on only when Inner has ended, and the pair counts as one running routine.
      co_await Inner();
      co_await WaitSeconds(10);
      ++*done;
    }
  };
  Engine engine;
  int done = 0, innerDone = 0;
  GameObject& o = engine.CreateObject("o");
  auto& owner = o.AddComponent<Owner>();
  owner.done = &done;
  owner.innerDone = &innerDone;
  owner.StartRoutine(owner.Outer());
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
  // After one second Inner's 0.5 s is over and Outer is in its ten-second wait.
  EXPECT_EQ(innerDone, 1);
  EXPECT_EQ(engine.routines().RunningCount(), 1);
  engine.Destroy(o);
  // Read before another frame runs: Destroy stops the routines at once.
  EXPECT_EQ(engine.routines().RunningCount(), 0);
  // The frame no longer exists: nothing touches `done` when ten seconds pass.
  for (int i = 0; i < 700; ++i) engine.Frame(1.0 / 60.0);
  EXPECT_EQ(done, 0);
}

TEST(Routines, DeactivationStopsThem) {
  Engine engine;
  GameObject& o = engine.CreateObject("o");
  auto& w = o.AddComponent<Waiter>();
  engine.Frame(0.02);
  EXPECT_EQ(engine.routines().RunningCount(), 5);
  o.SetActive(false);
  EXPECT_EQ(engine.routines().RunningCount(), 0);
  // On an inactive object StartRoutine refuses the routine and returns a value that tests as
  // false.
  EXPECT_FALSE(w.StartRoutine(w.Game()));
}

TEST(Tweens, DelayEaseCompletionAndOwnerDeath) {
  Engine engine;
  GameObject& o = engine.CreateObject("o");
  bool done = false;
  // The move runs from 0.5 s to 1.5 s. The checks come after 30 frames (0.5 s, hardly begun), 61
  // frames (about 1.02 s, half way, near 5) and 101 frames (about 1.68 s, finished).
  engine.tweens().MoveLocal(o.transform(), {10, 0, 0}, 1.0f, {.delaySeconds = 0.5f}, [&] { done = true; });
  for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60.0);
  EXPECT_NEAR(o.transform().localPosition.x, 0, 0.2);
  for (int i = 0; i < 31; ++i) engine.Frame(1.0 / 60.0);
  EXPECT_NEAR(o.transform().localPosition.x, 5, 0.4);
  for (int i = 0; i < 40; ++i) engine.Frame(1.0 / 60.0);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(o.transform().localPosition.x, 10);
  engine.tweens().ScaleTo(o.transform(), {2, 2, 2}, 1.0f);
  engine.Destroy(o);
  // The tween writes to the object's transform, so it has to end with it.
  EXPECT_EQ(engine.tweens().RunningCount(), 0);
}

class Manager : public SingleComponent<Manager> {
 public:
  int value = 0;
};

TEST(SingleInstance, FindsCreatesAndForgets) {
  Engine engine;
  engine.RegisterScene("withManager", [](Engine& e) { e.CreateObject("authored").AddComponent<Manager>().value = 7; });
  engine.RegisterScene("empty", [](Engine&) {});
  engine.LoadScene("withManager");
  // Loading a scene that holds a Manager is not enough: until Instance() has looked for it,
  // IsDestroyed() stays true.
  EXPECT_TRUE(Manager::IsDestroyed());
  EXPECT_EQ(Manager::Instance().value, 7) << "found in the scene";
  EXPECT_FALSE(Manager::IsDestroyed());
  engine.LoadScene("empty");
  EXPECT_TRUE(Manager::IsDestroyed()) << "forgotten with its scene";
  // The empty scene has none, so Instance() creates one, with value 0 rather than 7, on an object
  // named after the type.
  Manager& created = Manager::Instance();
  EXPECT_EQ(created.value, 0);
  EXPECT_EQ(created.gameObject().name, "Manager");
  EXPECT_EQ(&Manager::Instance(), &created);
}

TEST(Events, HandlersMayUnsubscribeWhileRaised) {
  Event<int> ev;
  int a = 0, b = 0;
  SubscriptionId idA = 0;
  // The handler needs its own id, which is known only once Subscribe has returned, so idA is
  // captured by reference.
  idA = ev.Subscribe([&](int v) {
    a += v;
    ev.Unsubscribe(idA);
  });
  ev.Subscribe([&](int v) { b += v; });
  // Gives a = 2 and b = 2, and the first handler leaves. The second must still run in this raise;
  // the next one makes b 2 + 3 = 5.
  ev.Raise(2);
  ev.Raise(3);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(ev.SubscriberCount(), 1u);
}

TEST(Events, AHandlerMayDestroyTheEventItself) {
  // As a button's click that loads another scene destroys the button and its event.
  auto owner = std::make_unique<Event<>>();
  int later = 0;
  // Frees the event while its Raise is still on the stack, so Raise may not touch the event's
  // members once this handler returns.
  owner->Subscribe([&] { owner.reset(); });
  owner->Subscribe([&] { ++later; });
  owner->Raise();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(later, 0) << "nothing runs on a destroyed event";
}

TEST(RandomSource, SeededRangesAndStreams) {
  Random r1(42), r2(42);
  for (int i = 0; i < 1000; ++i) {
    int v = r1.Range(0, 3);
    EXPECT_EQ(v, r2.Range(0, 3));
    EXPECT_GE(v, 0);
    // The upper bound is excluded for integers, while the float range below accepts both ends.
    EXPECT_LT(v, 3);
    float f = r1.Range(-1.f, 1.f);
    // The result is not needed: the draw keeps r2 at the same point of the sequence as r1, or the
    // next integers would differ.
    r2.Range(-1.f, 1.f);
    EXPECT_GE(f, -1.f);
    EXPECT_LE(f, 1.f);
  }
  // An empty range gives its bound.
  EXPECT_EQ(r1.Range(5, 5), 5);
  EXPECT_NE(r1.Stream("traffic").NextU64(), r1.Stream("road").NextU64());
  // r1 has made thousands of draws and the new Random(42) none, yet the streams agree: a stream
  // depends on seed and name, not on earlier draws.
  EXPECT_EQ(r1.Stream("traffic").NextU64(), Random(42).Stream("traffic").NextU64());
  EXPECT_LE(glm::length(r1.InsideUnitSphere()), 1.f);
}

}  // namespace
}  // namespace ls::engine
