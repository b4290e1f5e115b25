/*
 * Drives small physics scenes through scripted moves and compares which objects were told of a
 * trigger entry with what was expected. Each table case gets a new scene with the trigger and the
 * ball apart, steps once to settle it, then moves objects and steps again, because overlaps are
 * found by a step and not by a move. The shared log holds "receiver:other" strings in delivery
 * order, so the sequence is compared as well as the content. Two further tests look at when within
 * a step the delivery comes, and at the enter and leave rules on bare ids with no world at all.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/TriggerTracker.h"
#include "tests/platform/physics/PhysicsTestScene.h"

using namespace g51;
using namespace g51::test;

namespace {

const Vec3 kInside{0, 1, 0};
const Vec3 kOutside{10, 1, 0};

struct TriggerCase {
  const char* name;
  // Builds on a scene holding trigger "Star" at kInside and ball "Car" at kOutside, then drives it.
  std::function<void(PhysicsTestScene&, SceneObject& star, SceneObject& car)> run;
  // The whole log in order: for one pair the trigger's object hears first, then the body's side.
  std::vector<std::string> expected;
};

// Sets the transform and makes no physics call, so a case has to step afterwards before the move
// can count.
void moveTo(SceneObject& o, const Vec3& p) { o.setPosition(p); }

const std::vector<TriggerCase>& cases() {
  static const std::vector<TriggerCase> table = {
      {"entering reaches both objects, each with the other's collider",
       [](PhysicsTestScene& t, SceneObject&, SceneObject& car) {
         moveTo(car, kInside);
         t.steps(1);
       },
       {"Star:Car", "Car:Star"}},
      {"staying inside reports nothing more",
       [](PhysicsTestScene& t, SceneObject&, SceneObject& car) {
         moveTo(car, kInside);
         t.steps(1);
         // The offset cycles through 0 to 0.08 m, so the pose keeps changing while the overlap
         // lasts.
         for (int i = 0; i < 20; ++i) {
           moveTo(car, kInside + Vec3{0.02f * static_cast<float>(i % 5), 0, 0});
           t.steps(1);
         }
       },
       {"Star:Car", "Car:Star"}},
      {"leaving and coming back is a new entry",
       [](PhysicsTestScene& t, SceneObject&, SceneObject& car) {
         moveTo(car, kInside);
         t.steps(3);
         moveTo(car, kOutside);
         // These steps outside are what end the pair. Moving out and back with no step between
         // would look like one unbroken stay.
         t.steps(3);
         moveTo(car, kInside);
         t.steps(3);
       },
       {"Star:Car", "Car:Star", "Star:Car", "Car:Star"}},
      {"a trigger deactivated and reactivated around the body enters again",
       [](PhysicsTestScene& t, SceneObject& star, SceneObject& car) {
         moveTo(car, kInside);
         t.steps(2);
         // The car stays where it is: steps without the trigger end the pair, so its return counts
         // as an entry.
         star.setActive(false);
         t.steps(2);
         star.setActive(true);
         t.steps(2);
       },
       {"Star:Car", "Car:Star", "Star:Car", "Car:Star"}},
      {"an inactive trigger is not in the world",
       [](PhysicsTestScene& t, SceneObject& star, SceneObject& car) {
         star.setActive(false);
         moveTo(car, kInside);
         t.steps(3);
       },
       {}},
      {"a removed trigger reports nothing after its removal",
       [](PhysicsTestScene& t, SceneObject& star, SceneObject& car) {
         t.scene().destroy(star);
         t.steps(1);
         moveTo(car, kInside);
         t.steps(3);
       },
       {}},
      {"a trigger removed at once during the entry stops the rest of the dispatch",
       [](PhysicsTestScene& t, SceneObject&, SceneObject& car) {
         struct Remover : Component {
           const char* className() const override { return "Remover"; }
           // By now the star and the car's first recorder have logged. This destroys the star
           // while its entry is still being delivered, so a second "Car:Star" from the recorder
           // added below would mean dispatch went on with a dead collider.
           void onTriggerEnter(Collider& other) override { scene().destroyImmediate(other.object()); }
         };
         car.addComponent<Remover>();
         car.addComponent<TriggerRecorder>().log = &t.log;  // after the remover: never called
         moveTo(car, kInside);
         t.steps(2);
       },
       {"Star:Car", "Car:Star"}},
      {"a body's colliders count once",
       [](PhysicsTestScene& t, SceneObject&, SceneObject& car) {
         {
           Batch b(t.scene());
           // The child has no RigidBody of its own, so its sphere belongs to the car's body. Both
           // spheres enter in the same step, yet one pair is expected.
           SceneObject& part = t.scene().createObject("Bumper", &car);
           part.setLocalPosition({0.3f, 0, 0});
           part.addComponent<SphereCollider>().radius = 0.4f;
         }
         t.steps(1);
         moveTo(car, kInside);
         t.steps(2);
       },
       {"Star:Car", "Car:Star"}},
      {"a collider on a child reaches the child and the body's object",
       [](PhysicsTestScene& t, SceneObject&, SceneObject& car) {
         // Leaves the child's sphere as the body's only way to touch the star. The star is then
         // told of Cabin, while Car still hears as the owner of the body.
         car.getComponent<SphereCollider>()->setEnabled(false);
         {
           Batch b(t.scene());
           SceneObject& part = t.scene().createObject("Cabin", &car);
           part.addComponent<SphereCollider>().radius = 0.4f;
           part.addComponent<TriggerRecorder>().log = &t.log;
         }
         t.steps(1);
         moveTo(car, kInside);
         t.steps(2);
       },
       {"Star:Cabin", "Cabin:Star", "Car:Star"}},
      {"a kinematic body moved by its transform enters",
       [](PhysicsTestScene& t, SceneObject&, SceneObject& car) {
         car.getComponent<RigidBody>()->setKinematic(true);
         t.steps(1);
         moveTo(car, kInside);
         t.steps(2);
       },
       {"Star:Car", "Car:Star"}},
      {"a static collider in a trigger is no entry",
       [](PhysicsTestScene& t, SceneObject&, SceneObject&) {
         {
           Batch b(t.scene());
           SceneObject& rock = t.scene().createObject("Rock");
           rock.setPosition(kInside);
           // No RigidBody is added, so the rock is static; its recorder would show an entry
           // delivered to its side.
           rock.addComponent<BoxCollider>();
           rock.addComponent<TriggerRecorder>().log = &t.log;
         }
         t.steps(3);
       },
       {}},
      {"a static trigger goes where its parent is moved",
       [](PhysicsTestScene& t, SceneObject&, SceneObject&) {
         SceneObject& post = t.boxTrigger("Post", {30, 1, 0});
         SceneObject& holder = t.scene().createObject("Holder");
         holder.setPosition({30, 1, 0});
         // Post keeps its world place, which is also the holder's, so its local offset is zero.
         // Moving the holder from x = 30 to x = 10 brings the trigger onto the waiting car without
         // touching Post itself.
         post.setParent(&holder);
         t.steps(2);
         holder.setPosition(kOutside);
         t.steps(2);
       },
       {"Post:Car", "Car:Post"}},
      {"a static trigger re-parented under a moved object follows it",
       [](PhysicsTestScene& t, SceneObject&, SceneObject&) {
         SceneObject& post = t.boxTrigger("Post", {30, 1, 0});
         SceneObject& holder = t.scene().createObject("Holder");
         holder.setPosition({-20, 1, 0});
         t.steps(2);
         post.setParent(&holder, false);  // local (0,0,0) under a holder at kOutside
         holder.setPosition(kOutside);
         // Clears whatever offset the re-parenting left, so Post ends exactly at the holder's new
         // place, around the car.
         post.setLocalPosition({});
         t.steps(2);
       },
       {"Post:Car", "Car:Post"}},
      {"a body in two triggers enters each",
       [](PhysicsTestScene& t, SceneObject&, SceneObject& car) {
         t.boxTrigger("Gate", kInside + Vec3{0.5f, 0, 0});
         // 0.3 m from Star's centre and 0.2 m from Gate's, so one step finds both entries. Both
         // sides of the first pair are told before the second pair starts.
         moveTo(car, kInside + Vec3{0.3f, 0, 0});
         t.steps(1);
       },
       {"Star:Car", "Car:Star", "Gate:Car", "Car:Gate"}},
  };
  return table;
}

}  // namespace

TEST(Triggers, EntrySemantics) {
  for (const TriggerCase& c : cases()) {
    SCOPED_TRACE(c.name);
    PhysicsTestScene t;
    Scene& s = t.scene();
    s.beginBatch();
    SceneObject& star = t.boxTrigger("Star", kInside);
    SceneObject& car = t.ball("Car", kOutside);
    s.endBatch();
    t.steps(1);
    // Shows that setup alone reports nothing, so the later comparison covers just what the case
    // did. A failure here ends the whole test, while a mismatch below lets the next case run.
    ASSERT_TRUE(t.log.empty());
    c.run(t, star, car);
    EXPECT_EQ(t.log, c.expected);
  }
}

TEST(Triggers, EntryIsDispatchedAfterTheWorldStepWithinThePhysicsStep) {
  PhysicsTestScene t;
  struct Probe : Component {
    const char* className() const override { return "Probe"; }
    void onTriggerEnter(Collider&) override {
      inStep = runtime().time().inPhysicsStep();
      steps = world->stepCount();
      pending = world->pendingTriggerEntries();
    }
    // Must be set before the first entry, since the callback reads through it.
    PhysicsWorld* world = nullptr;
    bool inStep = false;
    // This start value and the ones beside it fail the checks below, so a callback that never ran
    // cannot pass.
    long steps = -1;
    size_t pending = 99;
  };
  t.boxTrigger("Star", kInside);
  SceneObject& car = t.ball("Car", {3, 1, 0});
  auto& probe = car.addComponent<Probe>();
  probe.world = t.world;
  t.steps(1);
  // Falls in under its own motion: the entry is found by the step that moves it inside.
  car.getComponent<RigidBody>()->setVelocity({-10, 0, 0});
  long before = t.world->stepCount();
  // At 10 m/s and 0.02 s a step the car moves about 0.2 m each time, so 30 steps take it from x =
  // 3 through the trigger and out the far side. Leaving logs nothing, hence two lines in total.
  t.steps(30);
  EXPECT_TRUE(probe.inStep);
  EXPECT_GT(probe.steps, before);
  EXPECT_EQ(probe.pending, 0u);  // taken out of the queue before delivery
  EXPECT_EQ(t.log.size(), 2u);
}

TEST(TriggerTracker, EntersOncePenetratingAndStaysWhileTouching) {
  TriggerTracker tr;
  struct Step {
    bool touched, penetrating, entry;
  };
  const Step steps[] = {
      {true, false, false},  // grazing from outside is no entry
      {true, true, true},    // overlapping: entry
      {true, true, false},   // still inside
      {true, false, false},  // merely touching keeps it inside
      {false, false, false}, // gone
      {true, true, true},    // back: entry again
  };
  for (const Step& s : steps) {
    tr.beginStep();
    // An untouched step makes no touch() call at all; the pair's absence between beginStep() and
    // endStep() is what marks it as gone.
    bool entry = s.touched && tr.touch(1, 2, s.penetrating);
    tr.endStep();
    EXPECT_EQ(entry, s.entry);
  }
  // The last row left the pair inside, where another touch would return false. Forgetting one of
  // its ids drops the pair, so the same touch is an entry again.
  tr.forget(2);
  tr.beginStep();
  EXPECT_TRUE(tr.touch(1, 2, true));
}
