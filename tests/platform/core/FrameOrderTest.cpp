// The frame order and the lifecycle of components, recorded as one table of hook calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/PhysicsService.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "tests/TestRuntime.h"

using namespace g51;

namespace {

// Each hook appends "tag.hook" to a log shared by the whole test, so the order of calls across
// objects can be compared as one list. The log pointer is used without a null check, and create
// and enable can fire as soon as a component is added. A test must therefore set log and tag
// inside an open batch or a scene builder, which hold those hooks back. Declare the log before the
// runtime, so that it is still there when teardown records disable and destroy.
struct Recorder : Component {
  static constexpr const char* kClassName = "Recorder";
  const char* className() const override { return kClassName; }
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void rec(const char* hook) { log->push_back(tag + "." + hook); }
  void onCreate() override { rec("create"); }
  void onEnable() override { rec("enable"); }
  void onStart() override { rec("start"); }
  void onPhysicsStep() override { rec("physics"); }
  void onUpdate() override { rec("update"); }
  void onLateUpdate() override { rec("late"); }
  void onDisable() override { rec("disable"); }
  void onDestroy() override { rec("destroy"); }
  // Not a hook: it is reached only through the name bound to it, to show where a delayed call
  // falls in the frame.
  void Ping() { rec("ping"); }
};

// Writes the world's own calls into the recorders' log, so their place among the component hooks
// can be checked. The step length is ignored; only the number and position of steps show.
struct FakePhysics : PhysicsService {
  std::vector<std::string>* log;
  explicit FakePhysics(std::vector<std::string>* l) : log(l) {}
  void step(float) override { log->push_back("world.step"); }
  void dispatchTriggerEvents(Scene&) override { log->push_back("world.triggers"); }
};

}  // namespace

TEST(FrameOrder, OneFrameRunsEveryPassInOrder) {
  std::vector<std::string> log;
  test::TestRuntime rt;
  rt.setPhysics(std::make_unique<FakePhysics>(&log));
  rt.bindings().add<Recorder>("Ping", &Recorder::Ping);
  Recorder* a = nullptr;
  rt.scenes().add("t", [&](Scene& s) {
    a = &s.createObject("A").addComponent<Recorder>();
    a->log = &log;
    a->tag = "A";
    auto& b = s.createObject("B").addComponent<Recorder>();
    b.log = &log;
    b.tag = "B";
  });
  ASSERT_TRUE(rt.loadSceneNow("t"));
  // Wiring happens before any hook: create and enable come after the builder, in creation order.
  EXPECT_EQ(log, (std::vector<std::string>{"A.create", "A.enable", "B.create", "B.enable"}));
  log.clear();
  // A delay of zero does not mean at once: the ping is expected inside the next frame, after the
  // last update and before the first late update.
  a->invoke("Ping", 0.0f);
  rt.frame(0.02f);  // exactly one physics step is due
  // Each pass covers both objects before the next pass begins, so the list is grouped by hook and
  // not by object. The world steps only after the components' physics hooks, and triggers follow
  // the step.
  EXPECT_EQ(log, (std::vector<std::string>{"A.start", "B.start", "A.physics", "B.physics", "world.step",
                                           "world.triggers", "A.update", "B.update", "A.ping", "A.late",
                                           "B.late"}));
}

TEST(FrameOrder, StartRunsBeforeFirstUpdateAndPhysicsEvenWhenAddedMidFrame) {
  std::vector<std::string> log;
  test::TestRuntime rt;
  struct Spawner : Component {
    const char* className() const override { return "Spawner"; }
    std::vector<std::string>* log;
    bool done = false;
    void onUpdate() override {
      // Without this guard every later frame would add another "Late" object and its hooks would
      // mix into the log.
      if (done) return;
      done = true;
      scene().beginBatch();  // wire the fields before its hooks run
      auto& r = scene().createObject("Late").addComponent<Recorder>();
      r.log = log;
      r.tag = "L";
      scene().endBatch();
    }
  };
  Scene& s = rt.scene();
  // Setting log after the component is added works here without a batch, because Spawner overrides
  // neither create nor enable and first reads log in its update.
  s.createObject("S").addComponent<Spawner>().log = &log;
  rt.frame(0.01f);  // the spawner adds L during update: L is created but neither started nor updated
  EXPECT_EQ(log, (std::vector<std::string>{"L.create", "L.enable"}));
  log.clear();
  // The first frame gave 0.01 s and this one adds 0.02 s, so a physics step is due. That lets the
  // test see that start comes ahead of physics too, and not just ahead of update.
  rt.frame(0.02f);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "L.start");
  EXPECT_EQ(log[1], "L.physics");
}

TEST(FrameOrder, WaitingComponentsStartInCreationOrderOnceTheyCanAndRemovedOnesNever) {
  std::vector<std::string> log;
  test::TestRuntime rt;
  Scene& s = rt.scene();
  // The recorder is added and wired after its object's active flag is set, and its enabled flag
  // comes last. All of this relies on the open batch: an active object would otherwise run create
  // while log is still null.
  auto add = [&](const char* name, bool active, bool enabled) -> Recorder& {
    SceneObject& o = s.createObject(name);
    o.setActive(active);
    auto& r = o.addComponent<Recorder>();
    r.log = &log;
    r.tag = name;
    r.setEnabled(enabled);
    return r;
  };
  s.beginBatch();
  Recorder& inactive = add("I", false, true);
  add("A", true, true);
  Recorder& disabled = add("D", true, false);
  Recorder& removed = add("R", false, true);
  s.endBatch();
  // Returns the start entries recorded since the last call and empties the log, so each check sees
  // only its own frame. The length test keeps the subtraction from wrapping below zero: "A.start"
  // has 7 characters, so the comparison begins at index 1.
  auto starts = [&] {
    std::vector<std::string> out;
    for (const auto& line : log)
      if (line.size() > 6 && line.compare(line.size() - 6, 6, ".start") == 0) out.push_back(line);
    log.clear();
    return out;
  };
  rt.frame(0.01f);
  EXPECT_EQ(starts(), std::vector<std::string>{"A.start"});
  rt.frame(0.01f);
  EXPECT_TRUE(starts().empty()) << "a component starts once";
  // R is removed while it is still waiting to start, so the start pass must forget it and not
  // reach for an object that is gone.
  s.destroyImmediate(removed.object());
  disabled.setEnabled(true);
  inactive.object().setActive(true);
  rt.frame(0.01f);
  EXPECT_EQ(starts(), (std::vector<std::string>{"I.start", "D.start"}));
}

TEST(FrameOrder, AComponentMadeReadyByAnothersStartOrByABatchClosingBetweenFramesStarts) {
  // The start pass skips frames in which nothing changed: a change made during the pass, or
  // a batch closed between two frames, must still be seen.
  struct Waker : Component {
    // Wakes another object from inside the start pass. It asks for no frame hooks, yet its onStart
    // must still run.
    const char* className() const override { return "Waker"; }
    bool wantsFrameHooks() const override { return false; }
    SceneObject* wake = nullptr;
    void onStart() override { wake->setActive(true); }
  };
  std::vector<std::string> log;
  test::TestRuntime rt;
  Scene& s = rt.scene();
  auto recorder = [&](SceneObject& o, const char* tag) {
    auto& r = o.addComponent<Recorder>();
    r.log = &log;
    r.tag = tag;
  };
  s.beginBatch();
  // The sleeper is created before the waker, so the pass has already gone by S when W activates
  // it. S can then start only in the second frame, which fails if the pass takes the first frame
  // as having settled everything.
  SceneObject& sleeper = s.createObject("S");
  sleeper.setActive(false);
  recorder(sleeper, "S");
  s.createObject("W").addComponent<Waker>().wake = &sleeper;  // starts after S was passed over
  s.endBatch();
  auto started = [&](const std::string& tag) {
    return std::find(log.begin(), log.end(), tag + ".start") != log.end();
  };
  rt.frame(0.01f);
  EXPECT_FALSE(started("S"));
  rt.frame(0.01f);
  EXPECT_TRUE(started("S"));
  // The batch stays open across a whole frame, so the pass runs once while B is still held back.
  // Closing the batch must count as a change, or the next frame would skip the pass and B would
  // never start.
  s.beginBatch();
  recorder(s.createObject("B"), "B");
  rt.frame(0.01f);
  s.endBatch();
  rt.frame(0.01f);
  EXPECT_TRUE(started("B"));
}

TEST(FrameOrder, AComponentNamingSomeFrameHooksGetsOnlyThose) {
  std::vector<std::string> log;
  test::TestRuntime rt;
  // Inherits working physics and update hooks from Recorder but names only the late one, so their
  // absence from the log comes from the mask and not from empty methods. Create, enable and start
  // are not frame hooks and still arrive.
  struct LateOnly : Recorder {
    unsigned frameHooks() const override { return kLateUpdateHook; }
  };
  Scene& s = rt.scene();
  s.beginBatch();
  auto& late = s.createObject("L").addComponent<LateOnly>();
  late.log = &log;
  late.tag = "L";
  auto& all = s.createObject("A").addComponent<Recorder>();
  all.log = &log;
  all.tag = "A";
  s.endBatch();
  rt.frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"L.create", "L.enable", "A.create", "A.enable", "L.start", "A.start",
                                           "A.physics", "A.update", "L.late", "A.late"}));
}

TEST(FrameOrder, HooksAClassLeavesEmptyDropOutWhileThoseItUsesRunEveryFrameInCreationOrder) {
  // Naming every hook (the default) but overriding one: the empty ones leave their passes
  // after one call. Removals and a newcomer then reshape the lists under the passes.
  struct UpdateOnly : Component {
    const char* className() const override { return "UpdateOnly"; }
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void onUpdate() override { log->push_back(tag + ".update"); }
  };
  std::vector<std::string> log;
  test::TestRuntime rt;
  Scene& s = rt.scene();
  std::vector<UpdateOnly*> quiet;
  auto addQuiet = [&](const std::string& tag) {
    auto& u = s.createObject(tag).addComponent<UpdateOnly>();
    u.log = &log;
    u.tag = tag;
    quiet.push_back(&u);
  };
  s.beginBatch();
  for (int i = 0; i < 6; ++i) addQuiet("U" + std::to_string(i));
  auto& all = s.createObject("R").addComponent<Recorder>();
  all.log = &log;
  all.tag = "R";
  s.endBatch();
  // This frame uses up the starts and the single call each empty hook gets, so the frames compared
  // below show the settled lists.
  rt.frame(0.02f);
  log.clear();
  // R was created after the six others, so its update comes last.
  const std::vector<std::string> everyFrame{"R.physics", "U0.update", "U1.update", "U2.update", "U3.update",
                                            "U4.update", "U5.update", "R.update", "R.late"};
  for (int frame = 0; frame < 3; ++frame) {
    rt.frame(0.02f);
    EXPECT_EQ(log, everyFrame) << "frame " << frame;
    log.clear();
  }
  // Takes out U1, U3 and U4, from the middle and not the end, so U0, U2 and U5 must close up
  // without changing order. The vector keeps its pointers to the removed ones, so those entries
  // must not be used after the next frame.
  for (int i : {1, 3, 4}) s.destroy(quiet[static_cast<size_t>(i)]->object());
  rt.frame(0.02f);  // the removals happen at its end
  log.clear();
  // U6 is newer than R, so its update is expected after R's.
  addQuiet("U6");
  for (int frame = 0; frame < 2; ++frame) {
    rt.frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"R.physics", "U0.update", "U2.update", "U5.update", "R.update",
                                             "U6.update", "R.late"}))
        << "frame " << frame;
    log.clear();
  }
  // Disabling takes effect at once: "R.disable" is logged before the frame begins. U0 leaves
  // without an entry because UpdateOnly has no disable hook.
  all.setEnabled(false);
  quiet[0]->setEnabled(false);
  rt.frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"R.disable", "U2.update", "U5.update", "U6.update"}));
}

TEST(FrameOrder, InactiveObjectsWaitForActivationToCreate) {
  std::vector<std::string> log;
  test::TestRuntime rt;
  Scene& s = rt.scene();
  s.beginBatch();
  SceneObject& parent = s.createObject("P");
  parent.setActive(false);
  // The child's own flag stays on; only the inactive parent holds it back.
  auto& r = s.createObject("C", &parent).addComponent<Recorder>();
  r.log = &log;
  r.tag = "C";
  s.endBatch();
  rt.frame(0.01f);
  EXPECT_TRUE(log.empty());
  // Activation runs create and enable inside this call, with no frame in between.
  parent.setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"C.create", "C.enable"}));
  parent.setActive(false);
  r.setEnabled(false);  // no second disable: it is already disabled by the hierarchy
  // The parent is active again but the component's own flag is now off, so no second enable is
  // expected.
  parent.setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"C.create", "C.enable", "C.disable"}));
}

TEST(Removal, DeferredRemovalWaitsForTheEndOfTheFrameImmediateDoesNot) {
  std::vector<std::string> log;
  test::TestRuntime rt;
  Scene& s = rt.scene();
  s.beginBatch();
  SceneObject& a = s.createObject("A");
  auto& ra = a.addComponent<Recorder>();
  ra.log = &log;
  ra.tag = "A";
  auto& child = s.createObject("Achild", &a).addComponent<Recorder>();
  child.log = &log;
  child.tag = "Ac";
  SceneObject& b = s.createObject("B");
  auto& rb = b.addComponent<Recorder>();
  rb.log = &log;
  rb.tag = "B";
  s.endBatch();
  // Gets the starts out of the way. At 0.001 s no physics step is due, which is why none appears
  // in the lists below.
  rt.frame(0.001f);
  log.clear();

  // A Ref reads as null once its object is freed, whereas the plain reference a must not be
  // touched after the next frame.
  Ref<SceneObject> aRef = &a;
  // Only marks A for removal: until the frame ends it can still be found and does not count as
  // destroyed.
  s.destroy(a);
  EXPECT_FALSE(a.destroyed());
  EXPECT_NE(s.find("A"), nullptr);
  s.destroyImmediate(b);
  EXPECT_TRUE(b.destroyed());
  EXPECT_EQ(s.find("B", true), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"B.disable", "B.destroy"}));
  log.clear();

  rt.frame(0.001f);  // A and its child still update in this frame, then go
  // Removal goes object by object, parent before child, and each one is disabled before it is
  // destroyed.
  EXPECT_EQ(log, (std::vector<std::string>{"A.update", "Ac.update", "A.late", "Ac.late", "A.disable", "A.destroy",
                                           "Ac.disable", "Ac.destroy"}));
  EXPECT_EQ(aRef.get(), nullptr) << "freed at the end of the frame";
  EXPECT_EQ(s.find("Achild", true), nullptr);
  EXPECT_EQ(rt.scene().findComponent<Recorder>(true), nullptr);
}

TEST(SceneLoad, ReloadDestroysEveryObjectAndBuildsAnewWhileTheStoreKeepsItsValues) {
  std::vector<std::string> log;  // outlives the runtime, whose teardown still records
  test::TestRuntime rt;
  int builds = 0;
  rt.scenes().add("first", [&](Scene& s) {
    // The count goes into the tag, so "R1" and "R2" tell the old scene's recorder from the new
    // one's in a single log.
    ++builds;
    auto& r = s.createObject("R").addComponent<Recorder>();
    r.log = &log;
    r.tag = "R" + std::to_string(builds);
    s.createObject("Extra");
  });
  rt.loadSceneNow("first");
  rt.frame(0.01f);
  rt.scene().createObject("AddedAtRuntime");
  rt.prefs().write("Stars", 12);
  rt.time().setIdleFrameRate(10);
  rt.reloadScene();
  EXPECT_EQ(builds, 1) << "a reload waits for the next frame";
  log.clear();
  // The old scene is taken down completely before the new one wakes, so R1's disable and destroy
  // come before R2's create.
  rt.frame(0.01f);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(rt.scene().find("AddedAtRuntime", true), nullptr);
  // R and Extra from the builder; the object added at runtime is not rebuilt.
  EXPECT_EQ(rt.scene().objects().size(), 2u);
  EXPECT_EQ(rt.prefs().read("Stars"), 12);
  EXPECT_EQ(rt.activeSceneName(), "first");
  EXPECT_EQ(rt.activeSceneBuildIndex(), 0);
  EXPECT_EQ(rt.time().idleFrameRate(), 0) << "an idle frame rate is the scene's that asked for it";
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "R1.disable");
  EXPECT_EQ(log[1], "R1.destroy");
  EXPECT_EQ(log[2], "R2.create");
}

TEST(DelayedCall, IsHeldBackByTimeScaleZeroAndDroppedForARemovedTarget) {
  std::vector<std::string> log;
  test::TestRuntime rt;
  rt.bindings().add<Recorder>("Ping", &Recorder::Ping);
  Scene& s = rt.scene();
  s.beginBatch();
  auto& r = s.createObject("R").addComponent<Recorder>();
  r.log = &log;
  r.tag = "R";
  auto& gone = s.createObject("G").addComponent<Recorder>();
  gone.log = &log;
  gone.tag = "G";
  s.endBatch();
  rt.frame(0.01f);
  log.clear();
  r.invoke("Ping", 0.5f);
  gone.invoke("Ping", 0.1f);
  // Removes the target while its call is still pending, so the call must be dropped and not made
  // on a dead component.
  s.destroyImmediate(gone.object());
  log.clear();
  rt.time().setTimeScale(0);
  // 120 frames of 1/60 s make 2 s, four times the 0.5 s delay, so a call timed by unscaled time
  // would have fired.
  for (int i = 0; i < 120; ++i) rt.frame(1.0f / 60);
  EXPECT_EQ(std::count(log.begin(), log.end(), "R.ping"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "R.physics"), 0) << "time scale 0 stops physics steps";
  rt.time().setTimeScale(1);
  // 29 frames make about 0.483 s, just short of the delay. Frame 30 lands on 0.5 s, where rounding
  // could go either way, so a 31st follows before the count is checked. A count of exactly 1 also
  // shows that the call does not repeat.
  for (int i = 0; i < 29; ++i) rt.frame(1.0f / 60);
  EXPECT_EQ(std::count(log.begin(), log.end(), "R.ping"), 0);
  rt.frame(1.0f / 60);
  rt.frame(1.0f / 60);
  EXPECT_EQ(std::count(log.begin(), log.end(), "R.ping"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "G.ping"), 0);
}

TEST(Guarding, AThrowingHookIsLoggedWithTheObjectNameAndTheFrameGoesOn) {
  std::vector<std::string> log;
  test::TestRuntime rt;
  struct Faulty : Component {
    const char* className() const override { return "Faulty"; }
    void onUpdate() override { throw std::runtime_error("index 7 out of range"); }
  };
  Scene& s = rt.scene();
  s.beginBatch();
  // Created first, so its update throws before After's turn comes in the same pass.
  s.createObject("Broken widget").addComponent<Faulty>();
  auto& after = s.createObject("After").addComponent<Recorder>();
  after.log = &log;
  after.tag = "After";
  s.endBatch();
  rt.frame(0.01f);
  EXPECT_TRUE(rt.log().contains("\"Broken widget\"", LogLevel::Error));
  EXPECT_TRUE(rt.log().contains("index 7 out of range", LogLevel::Error));
  EXPECT_NE(std::find(log.begin(), log.end(), "After.update"), log.end());
}

// A builder that throws halfway still closes its batch: what it made wakes as the exception
// leaves, and a later batch wakes its objects when it closes instead of waiting for good.
TEST(FrameOrder, ABatchLeftByAnExceptionIsClosed) {
  std::vector<std::string> log;
  test::TestRuntime rt;
  Scene& s = rt.scene();
  // Fills in log only after adding the component, so it may be called only while a batch is open.
  auto add = [&](const char* name) {
    auto& r = s.createObject(name).addComponent<Recorder>();
    r.log = &log;
    r.tag = name;
  };
  try {
    // The batch object closes the batch when it goes out of scope, so unwinding wakes A before the
    // catch block is entered.
    Scene::Batch batch(s);
    add("A");
    EXPECT_TRUE(log.empty()) << "hooks wait while the batch is open";
    throw std::runtime_error("builder failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(log, (std::vector<std::string>{"A.create", "A.enable"}));
  {
    Scene::Batch batch(s);
    add("B");
  }
  EXPECT_EQ(log, (std::vector<std::string>{"A.create", "A.enable", "B.create", "B.enable"}));
}
