// Hook order, activation and scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace ls::engine {
namespace {

// Shared by the recorders of this file and filled in call order. It is a global, so it outlives a
// test; Lifecycle::SetUp empties it before the next one.
std::vector<std::string> gLog;

// The one-off hooks below log on each call, so a hook that ran twice shows up as a longer list.
class Recorder : public Component {
 public:
  explicit Recorder(std::string n) : name_(std::move(n)) {}
  void Awake() override { gLog.push_back(name_ + ".Awake"); }
  void OnEnable() override { gLog.push_back(name_ + ".OnEnable"); }
  void Start() override { gLog.push_back(name_ + ".Start"); }
  void FixedUpdate() override { Once("FixedUpdate"); }
  void Update() override { Once("Update"); }
  void LateUpdate() override { Once("LateUpdate"); }
  void OnDisable() override { gLog.push_back(name_ + ".OnDisable"); }
  void OnDestroy() override { gLog.push_back(name_ + ".OnDestroy"); }

 private:
  // Per-frame hooks are logged the first time only, to keep the expected lists short.
  void Once(const char* hook) {
    std::string line = name_ + "." + hook;
    // The whole log is searched, so "first time" means since the last gLog.clear(): after a clear,
    // the next Update is logged again.
    for (auto& l : gLog)
      if (l == line) return;
    gLog.push_back(line);
  }
  std::string name_;
};

// gtest builds a new fixture for each test, and with it a new engine, so scenes and objects never
// carry over.
class Lifecycle : public testing::Test {
 protected:
  void SetUp() override { gLog.clear(); }
  Engine engine{1};
};

TEST_F(Lifecycle, OrderAcrossASceneLoad) {
  // The builder runs when the scene is loaded, not here: "second" is registered before "first" is
  // loaded, yet no b hook shows up in the first list.
  engine.RegisterScene("first", [](Engine& e) {
    e.CreateObject("a").AddComponent<Recorder>("a");
  });
  engine.RegisterScene("second", [](Engine& e) {
    e.CreateObject("b").AddComponent<Recorder>("b");
  });
  engine.LoadScene("first");
  // 0.02 s holds one fixed step, so a single frame shows the whole chain, with Start ahead of the
  // first FixedUpdate.
  engine.Frame(0.02);
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                            "a.LateUpdate"}));
  gLog.clear();
  engine.LoadScene("second");
  // The old scene goes entirely before the new one wakes.
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
  engine.Frame(0.02);
  // The log still holds the four entries of the load, at 0 to 3. Index 4 shows that Start waits
  // for the next frame and does not run inside LoadScene.
  EXPECT_EQ(gLog.at(4), "b.Start");
  EXPECT_EQ(engine.activeSceneName(), "second");
  EXPECT_EQ(engine.Find("a"), nullptr);
}

TEST_F(Lifecycle, SceneBuildWakesAfterWiring) {
  // Awake sees references the builder set after AddComponent.
  struct Wired : Component {
    GameObject* other = nullptr;
    bool sawOther = false;
    // Notes whether the pointer was set at the moment of the call. Were Awake run inside
    // AddComponent during a scene build, `other` would still be null and sawOther would stay
    // false.
    void Awake() override { sawOther = other != nullptr; }
  };
  Wired* w = nullptr;
  engine.RegisterScene("s", [&](Engine& e) {
    w = &e.CreateObject("w").AddComponent<Wired>();
    // "x" does not exist until after AddComponent has returned, so the reference cannot be given
    // any earlier.
    w->other = &e.CreateObject("x");
  });
  engine.LoadScene("s");
  EXPECT_TRUE(w->sawOther);
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenFirstActivated) {
  GameObject& parent = engine.CreateObject("parent");
  // Done before the child exists, so the child is inactive through its parent from the start
  // although its own flag is never touched.
  parent.SetActive(false);
  GameObject& child = engine.CreateObject("child", &parent.transform());
  child.AddComponent<Recorder>("c");
  EXPECT_TRUE(gLog.empty());
  engine.Frame(0.02);
  EXPECT_TRUE(gLog.empty()) << "no Start nor Update while inactive";
  parent.SetActive(true);
  // No frame runs in between: SetActive itself calls Awake and OnEnable on the child's components
  // before it returns, and Start is left for later.
  EXPECT_EQ(gLog, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  // Toggling the parent drives the child's OnDisable and OnEnable too.
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(gLog.back(), "c.OnEnable");
  EXPECT_EQ(gLog.size(), 4u);  // Awake once, OnDisable, OnEnable again
}

TEST_F(Lifecycle, DestroyDuringUpdateIsDeferredAndTakesChildren) {
  // A local struct cannot use the fixture's `engine` member, so it reaches the engine through the
  // component's own engine().
  struct Killer : Component {
    GameObject* victim = nullptr;
    void Update() override {
      if (victim) engine().Destroy(*victim);
      // Cleared so that a later Update does not pass on a reference to an object that has been
      // freed.
      victim = nullptr;
    }
  };
  GameObject& root = engine.CreateObject("root");
  engine.CreateObject("kid", &root.transform()).AddComponent<Recorder>("kid");
  engine.CreateObject("killer").AddComponent<Killer>().victim = &root;
  engine.Frame(0.02);
  EXPECT_EQ(engine.Find("root"), nullptr);
  EXPECT_EQ(engine.Find("kid"), nullptr);
  // Being last in the log, it shows that no hook of the kid ran after its OnDestroy. Destroy was
  // given the root alone; the kid went with it.
  EXPECT_EQ(gLog.back(), "kid.OnDestroy");
  // Three objects were made and only the killer is left.
  EXPECT_EQ(engine.objectCount(), 1u);
}

TEST_F(Lifecycle, SurvivorKeepsStateAcrossTwoLoads) {
  struct Counter : Component {
    int frames = 0;
    void Update() override { ++frames; }
  };
  engine.RegisterScene("s1", [](Engine& e) { e.CreateObject("junk1"); });
  engine.RegisterScene("s2", [](Engine& e) { e.CreateObject("junk2"); });
  engine.LoadScene("s1");
  // Made by hand after the load, not by the scene's builder, so a second load of s1 would not
  // bring it back if it were lost.
  GameObject& keeper = engine.CreateObject("keeper");
  GameObject& kid = engine.CreateObject("kid", &keeper.transform());
  Counter& c = keeper.AddComponent<Counter>();
  engine.DontDestroyOnLoad(kid);  // the whole root survives
  engine.Frame(0.02);
  engine.LoadScene("s2");
  engine.Frame(0.02);
  engine.LoadScene("s1");
  engine.Frame(0.02);
  EXPECT_EQ(engine.Find("keeper"), &keeper);
  // The link between parent and child has to survive the loads as well, not just the two objects.
  EXPECT_EQ(keeper.transform().Find("kid"), &kid.transform());
  // One frame was run after each of the three loads. A component that was rebuilt on the way would
  // have restarted from 0.
  EXPECT_EQ(c.frames, 3);
  EXPECT_EQ(engine.Find("junk2"), nullptr);
  // The second load of s1 runs its builder again, which makes a new junk1.
  EXPECT_NE(engine.Find("junk1"), nullptr);
}

TEST_F(Lifecycle, AsyncLoadReportsProgressThenReplaces) {
  engine.RegisterScene("next", [](Engine& e) { e.CreateObject("inNext"); });
  // The reference is read again after the scenes have been swapped, so the operation must outlive
  // that swap.
  AsyncLoad& op = engine.LoadSceneAsync("next");
  EXPECT_FALSE(op.isDone());
  // The load is spread over two frames: the first only raises the progress above 0, the second
  // swaps the scenes and sets isDone().
  engine.Frame(0.016);
  EXPECT_FALSE(op.isDone());
  EXPECT_GT(op.progress(), 0.f);
  engine.Frame(0.016);
  EXPECT_TRUE(op.isDone());
  EXPECT_EQ(engine.activeSceneName(), "next");
  EXPECT_NE(engine.Find("inNext"), nullptr);
}

TEST_F(Lifecycle, FindsByTagNameAndChildPath) {
  GameObject& bike = engine.CreateObject("bike");
  bike.tag = "Motor";
  GameObject& bar = engine.CreateObject("handlebar", &bike.transform());
  engine.CreateObject("leftHand", &bar.transform());
  EXPECT_EQ(engine.FindWithTag("Motor"), &bike);
  // Engine::Find takes a bare name and finds children as well as roots.
  EXPECT_EQ(engine.Find("handlebar"), &bar);
  // Each part of the path goes one child down from the transform it is called on: handlebar first,
  // then leftHand.
  ASSERT_NE(bike.transform().Find("handlebar/leftHand"), nullptr);
  // A name without a slash is looked up among the direct children. leftHand is two levels below
  // the bike, so it takes FindDeep to reach it by name.
  EXPECT_EQ(bike.transform().Find("leftHand"), nullptr);
  EXPECT_NE(bike.transform().FindDeep("leftHand"), nullptr);
  bar.SetActive(false);
  EXPECT_EQ(engine.Find("handlebar"), nullptr) << "inactive objects are not found by name";
}

TEST_F(Lifecycle, TemplatesInstantiateAtAPosition) {
  // The builder has to return the root it made, as that is the object Instantiate places and hands
  // back.
  engine.RegisterTemplate("_Bikes/Ingame/Test", [](Engine& e) -> GameObject& {
    GameObject& root = e.CreateObject("Test");
    e.CreateObject("wheel", &root.transform()).transform().localPosition = {0, 0, 1};
    root.AddComponent<Recorder>("t");
    return root;
  });
  GameObject* o = engine.Instantiate("_Bikes/Ingame/Test", {3, 0, 10});
  ASSERT_NE(o, nullptr);
  // No frame has run yet: Awake is over by the time Instantiate returns.
  EXPECT_EQ(gLog.front(), "t.Awake");
  glm::vec3 wheel = o->transform().Find("wheel")->position();
  // The root is placed at z 10 and the wheel sits 1 ahead of it, so 10 + 1 = 11; x is 3 + 0 = 3.
  EXPECT_FLOAT_EQ(wheel.z, 11.f);
  EXPECT_FLOAT_EQ(wheel.x, 3.f);
  // An unregistered path gives null instead of an object, so callers must check the result.
  EXPECT_EQ(engine.Instantiate("_Bikes/Ingame/Missing"), nullptr);
}

// Each logs the per-frame hooks its type has, every time.
class Named : public Component {
 public:
  explicit Named(std::string n) : name_(std::move(n)) {}

 protected:
  // Unlike Recorder::Once this keeps repeats, which lets a test compare a frame's full list of
  // calls.
  void Log(const char* hook) { gLog.push_back(name_ + "." + hook); }
  std::string name_;
};
class EveryHook : public Named {
 public:
  using Named::Named;
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
};
class UpdateOnly : public Named {
 public:
  using Named::Named;
  void Update() override { Log("Update"); }
};
class LateOnly : public Named {
 public:
  using Named::Named;
  void LateUpdate() override { Log("LateUpdate"); }
};
// Takes part in no pass. Between other components it must neither log nor disturb their order.
class NoHooks : public Component {};

class FrameHooks : public Lifecycle {
 protected:
  // Clearing first limits the result to one frame. It is returned as a copy, so a caller's list is
  // not changed by the next call.
  std::vector<std::string> Frame() {
    gLog.clear();
    engine.Frame(0.02);  // one physics step
    return gLog;
  }
};

TEST_F(FrameHooks, RunInCreationOrderWhicheverHooksEachTypeHas) {
  engine.CreateObject("a").AddComponent<EveryHook>("a");
  engine.CreateObject("b").AddComponent<UpdateOnly>("b");
  engine.CreateObject("c").AddComponent<NoHooks>();
  engine.CreateObject("d").AddComponent<LateOnly>("d");
  engine.CreateObject("e").AddComponent<EveryHook>("e");
  // The pass comes first and creation order second: FixedUpdate from a to e, then Update, then
  // LateUpdate. c is in no pass, b only in Update and d only in LateUpdate.
  const std::vector<std::string> each = {"a.FixedUpdate", "e.FixedUpdate", "a.Update", "b.Update", "e.Update",
                                         "a.LateUpdate",  "d.LateUpdate",  "e.LateUpdate"};
  // The first frame also starts the components, so the repeats show that the order does not depend
  // on that.
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(), each) << "frame " << frame;
}

TEST_F(FrameHooks, SkippedComponentsComeBackWhenEnabledOrActiveAgain) {
  auto& a = engine.CreateObject("a").AddComponent<UpdateOnly>("a");
  GameObject& b = engine.CreateObject("b");
  b.AddComponent<LateOnly>("b");
  // Lets both components start, so that the last frame of the test shows them resuming, not
  // starting.
  Frame();
  // The two ways to fall silent: a is switched off as a component, b through its object.
  a.SetEnabled(false);
  b.SetActive(false);
  EXPECT_TRUE(Frame().empty());
  EXPECT_TRUE(Frame().empty());
  a.SetEnabled(true);
  b.SetActive(true);
  // Coming back does not move a component to the end: a is still called ahead of b.
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Update", "b.LateUpdate"}));
}

TEST_F(FrameHooks, ComponentsFreedByAHookAreNotCalled) {
  // Frees its target at once, then itself, in the middle of the update pass.
  struct Freer : EveryHook {
    GameObject* target = nullptr;
    Freer() : EveryHook("freer") {}
    void Update() override {
      EveryHook::Update();
      if (target) engine().DestroyImmediate(*target);
      target = nullptr;
      // Must be the last statement: it frees this component, so no member may be touched after it,
      // which is why target is cleared above.
      engine().DestroyImmediate(gameObject());
    }
  };
  engine.CreateObject("first").AddComponent<EveryHook>("first");
  auto& freer = engine.CreateObject("freer").AddComponent<Freer>();
  GameObject& victim = engine.CreateObject("victim");
  victim.AddComponent<EveryHook>("victim");
  engine.CreateObject("last").AddComponent<UpdateOnly>("last");
  freer.target = &victim;
  // victim still has its FixedUpdate because that pass was over before it was freed. It was next
  // in line after freer, so a pass walking a stale list would call it. freer gets no LateUpdate,
  // and last, created after both, must still be reached.
  EXPECT_EQ(Frame(), (std::vector<std::string>{"first.FixedUpdate", "freer.FixedUpdate", "victim.FixedUpdate",
                                               "first.Update", "freer.Update", "last.Update", "first.LateUpdate"}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"first.FixedUpdate", "first.Update", "last.Update", "first.LateUpdate"}));
}

TEST_F(FrameHooks, ComponentAddedByAHookStartsBeforeItsFirstHooks) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      if (!done) engine().CreateObject("late").AddComponent<EveryHook>("late");
      done = true;
    }
  };
  engine.CreateObject("spawner").AddComponent<Spawner>();
  // Marks the late pass in the log, so that the first frame has an entry while "late" has none.
  engine.CreateObject("b").AddComponent<LateOnly>("b");
  // The newcomer waits for its Start (this frame's late pass) and then runs every hook.
  EXPECT_EQ(Frame(), (std::vector<std::string>{"b.LateUpdate"}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"late.FixedUpdate", "late.Update", "b.LateUpdate", "late.LateUpdate"}));
}

// Look-ups by type are remembered between calls: they must follow every change.
TEST_F(Lifecycle, FindObjectsOfTypeFollowsComponentsComingAndGoing) {
  // Not a Component: a look-up by this type has to find components through their second base
  // class.
  struct Marked {
    virtual ~Marked() = default;
  };
  struct Probe : Component, Marked {};
  // Collects into a new vector on each call, so results of an earlier look-up are never counted
  // again.
  auto count = [](const Engine& e) {
    std::vector<Marked*> found;
    e.FindObjectsOfType(found);
    return found.size();
  };
  // Destroys in the middle of a frame and looks again before the object is freed.
  struct Killer : Component {
    GameObject* victim = nullptr;
    size_t seen = 0;
    void Update() override {
      if (!victim) return;
      engine().Destroy(*victim);
      victim = nullptr;
      std::vector<Marked*> found;
      engine().FindObjectsOfType(found);
      seen = found.size();
    }
  };
  EXPECT_EQ(engine.FindObjectOfType<Probe>(), nullptr);
  GameObject& a = engine.CreateObject("a");
  Probe& first = a.AddComponent<Probe>();
  EXPECT_EQ(engine.FindObjectOfType<Probe>(), &first);
  EXPECT_EQ(count(engine), 1u);
  engine.CreateObject("b").AddComponent<Probe>();
  EXPECT_EQ(count(engine), 2u);
  engine.Frame(0.02);
  auto& killer = engine.CreateObject("killer").AddComponent<Killer>();
  engine.Frame(0.02);  // starts
  killer.victim = &a;
  engine.Frame(0.02);
  // There were two probes, on a and b, so one is left.
  EXPECT_EQ(killer.seen, 1u) << "gone for look-ups at once, though freed at the frame's end";
  EXPECT_EQ(count(engine), 1u);
  EXPECT_NE(engine.FindObjectOfType<Probe>(), &first);
  {
    // The block ends this engine before the last count, so that neither its probe nor its
    // destruction may change the first engine's answer.
    Engine other(2);  // answers of one engine never leak into another
    EXPECT_EQ(count(other), 0u);
    other.CreateObject("c").AddComponent<Probe>();
    EXPECT_EQ(count(other), 1u);
  }
  EXPECT_EQ(count(engine), 1u);
}

TEST(Transform, EulerRoundTripAndParenting) {
  Engine engine;
  GameObject& a = engine.CreateObject("a");
  GameObject& b = engine.CreateObject("b");
  a.transform().SetLocalEulerAngles({10, 90, 0});
  glm::vec3 e = a.transform().localEulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 90, 1e-3);
  // Yaw 90 turns forward (+z) to +x.
  a.transform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_NEAR(a.transform().forward().x, 1, 1e-5);
  a.transform().localPosition = {1, 2, 3};
  b.transform().SetPosition({5, 5, 5});
  b.transform().SetParent(&a.transform());
  // Had SetParent kept the local position (5, 5, 5), a's yaw of 90 would turn it to (5, 5, -5) and
  // a's offset (1, 2, 3) would move it to (6, 7, -2).
  EXPECT_NEAR(glm::length(b.transform().position() - glm::vec3(5, 5, 5)), 0, 1e-4) << "world pose kept";
}

}  // namespace
}  // namespace ls::engine
