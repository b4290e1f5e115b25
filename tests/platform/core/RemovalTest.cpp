// Removal: freed at the end of the frame, Refs that go stale loudly, and costs that do not
// grow with the scene.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/LiveRef.h"
#include "platform/core/Runtime.h"
#include "tests/TestRuntime.h"

using namespace g51;

namespace {

/// Keeps a Ref to another object and touches it every frame, as a widget does its label.
struct Follower : Component {
  static constexpr const char* kClassName = "Follower";
  const char* className() const override { return kClassName; }
  Ref<SceneObject> target;
  int moves = 0;
  void onUpdate() override {
    // Going through the Ref throws StaleReference once the target is freed, so the increment below
    // is not reached and moves counts just the updates that finished.
    target->setPosition({1, 2, 3});
    ++moves;
  }
};

// Has no state and no hooks: it is there to take up a component and a handle that the tests can
// count.
struct Plain : Component {
  static constexpr const char* kClassName = "Plain";
  const char* className() const override { return kClassName; }
};

}  // namespace

// Destroying the parent takes its child and the child's component along, so all three Refs go
// stale although just one object was named.
TEST(Removal, ObjectsAreFreedAtTheEndOfTheFrameAndTheirRefsGoStale) {
  test::TestRuntime rt;
  Scene& s = rt.scene();
  // The handle table is reached through a static call, not through the scene, so the test compares
  // with a baseline taken once the runtime exists instead of with zero.
  const size_t before = HandleTable::liveCount();
  SceneObject& parent = s.createObject("Parent");
  SceneObject& child = s.createObject("Child", &parent);
  Ref<SceneObject> parentRef = &parent, childRef = &child;
  Ref<Plain> plain = &child.addComponent<Plain>();
  // Two objects and one component, one handle for each.
  EXPECT_EQ(HandleTable::liveCount(), before + 3);

  s.destroy(parent);
  rt.frame(0.01f);
  EXPECT_EQ(parentRef.get(), nullptr);
  EXPECT_EQ(childRef.get(), nullptr);
  EXPECT_EQ(plain.get(), nullptr);
  EXPECT_FALSE(isLive(plain));
  EXPECT_EQ(s.removedAwaitingFree(), 0u);
  EXPECT_EQ(HandleTable::liveCount(), before) << "nothing removed is kept";
  // The two ways through a stale Ref differ: get() answers null, while the arrow throws.
  EXPECT_THROW(parentRef->name(), StaleReference);

  // A new object may take the freed slot: the old Ref must not come back to life as it.
  SceneObject& next = s.createObject("Next");
  EXPECT_EQ(parentRef.get(), nullptr);
  EXPECT_EQ(Ref<SceneObject>(&next).get(), &next);
}

TEST(Removal, ARemovedComponentIsFreedWhileItsObjectStays) {
  test::TestRuntime rt;
  Scene& s = rt.scene();
  SceneObject& o = s.createObject("Holder");
  Ref<Plain> gone = &o.addComponent<Plain>();
  Plain& kept = o.addComponent<Plain>();
  o.removeComponent(*gone);
  EXPECT_NE(gone.get(), nullptr) << "readable until the end of the frame";
  rt.frame(0.01f);
  EXPECT_EQ(gone.get(), nullptr);
  // Stops the test here on a mismatch, because the next line indexes the list.
  ASSERT_EQ(o.components().size(), 1u);
  EXPECT_EQ(o.components()[0].get(), &kept);
  EXPECT_EQ(s.componentCount(), 1u);
}

// The count runs 1, 2, 2: the second frame still updates with the target marked for removal, and
// in the third the hook throws before its increment. The exception must end up in the log and not
// leave frame().
TEST(Removal, AHookThroughAStaleRefIsLoggedWithItsObjectAndTheFrameGoesOn) {
  test::TestRuntime rt;
  Scene& s = rt.scene();
  SceneObject& target = s.createObject("Target");
  SceneObject& holder = s.createObject("Holder");
  auto& f = holder.addComponent<Follower>();
  f.target = &target;
  rt.frame(0.01f);
  EXPECT_EQ(f.moves, 1);
  s.destroy(target);
  rt.frame(0.01f);  // still there this frame, freed at its end
  EXPECT_EQ(f.moves, 2);
  rt.frame(0.01f);
  EXPECT_EQ(f.moves, 2);
  // back() on an empty list is undefined, so the test has to stop here if nothing was logged.
  ASSERT_FALSE(rt.log().entries().empty());
  const std::string& m = rt.log().entries().back().message;
  EXPECT_NE(m.find("onUpdate of Follower on \"Holder\" failed: reference to a removed object"), std::string::npos) << m;
}

TEST(Removal, RegeneratingChildrenAgainAndAgainKeepsNothingBehind) {
  // A gauge rebuilds its marks on every change: thousands of rebuilds must not pile up.
  test::TestRuntime rt;
  Scene& s = rt.scene();
  SceneObject& gauge = s.createObject("Gauge");
  auto rebuild = [&] {
    // Null on the first call, when there are no marks yet. Later the old marks leave the gauge at
    // once, which is why one child is left at the end although the new marks are made before the
    // frame frees the old ones.
    if (SceneObject* old = gauge.findChild("Marks")) s.destroyImmediate(*old);
    SceneObject& marks = s.createObject("Marks", &gauge);
    for (int i = 0; i < 20; ++i) s.createObject("Mark", &marks).addComponent<Plain>();
  };
  rebuild();
  rt.frame(0.01f);
  // Taken after one whole rebuild and one frame, so it is the steady state: the gauge, its Marks
  // and 20 Mark objects make 22 objects, and the 20 Plain components add their own handles.
  const size_t slots = HandleTable::liveCount(), objects = s.objects().size();
  for (int i = 0; i < 2000; ++i) {
    rebuild();
    // The end of this frame frees what the rebuild removed; without it the live handles would grow
    // with each round.
    rt.frame(0.01f);
  }
  EXPECT_EQ(HandleTable::liveCount(), slots);
  EXPECT_EQ(s.objects().size(), objects);
  EXPECT_EQ(gauge.children().size(), 1u);
  EXPECT_EQ(s.componentCount(), 20u);
}

// No frame runs between the removal and the lookups, so they have to leave the removed object out
// themselves and cannot count on the end of the frame. It was created first and shares its name
// with the other, so a lookup that still saw it could answer with it.
TEST(Removal, LookupsSkipObjectsRemovedEarlierInTheFrame) {
  test::TestRuntime rt;
  Scene& s = rt.scene();
  SceneObject& a = s.createObject("Same");
  SceneObject& b = s.createObject("Same");
  b.setTag("T");
  s.destroyImmediate(a);
  EXPECT_EQ(s.find("Same"), &b);
  EXPECT_EQ(s.findWithTag("T"), &b);
  EXPECT_EQ(s.roots().size(), 1u);
  EXPECT_EQ(s.objects().size(), 1u);
}

TEST(Removal, EveryTagLookupSeesTheChangesMadeSinceTheLastOne) {
  // The answers are kept between lookups: each step below changes who carries the tag, and
  // the next lookup must show it.
  test::TestRuntime rt;
  Scene& s = rt.scene();
  SceneObject& parent = s.createObject("P");
  SceneObject& a = s.createObject("A", &parent);
  SceneObject& b = s.createObject("B");
  SceneObject& c = s.createObject("C");
  a.setTag("Car");
  b.setTag("Car");
  using List = std::vector<SceneObject*>;
  // One change and the tagged objects expected after it, in order, leaving out the object that is
  // made during the run.
  struct Step {
    const char* what;
    std::function<void()> change;
    List cars;
  };
  // Stays null until the step that creates D. The table is built before D exists and so cannot
  // list it; the loop appends it instead.
  SceneObject* made = nullptr;
  // The steps build on each other and their order matters: the third leaves b tagged Tree for the
  // last check of the test, and the sixth removes c for good. Switching the parent off hides a,
  // whose own flag is untouched.
  const std::vector<Step> steps{
      {"as built", [] {}, {&a, &b}},
      {"a third tagged", [&] { c.setTag("Car"); }, {&a, &b, &c}},
      {"one re-tagged", [&] { b.setTag("Tree"); }, {&a, &c}},
      {"a parent switched off", [&] { parent.setActive(false); }, {&c}},
      {"switched on again", [&] { parent.setActive(true); }, {&a, &c}},
      {"one removed", [&] { s.destroyImmediate(c); }, {&a}},
      {"one made and tagged", [&] { (made = &s.createObject("D"))->setTag("Car"); }, {&a}},
      {"one moved out of its parent", [&] { a.setParent(nullptr, true); }, {&a}},
  };
  for (const Step& step : steps) {
    step.change();
    List expected = step.cars;
    // D was created last, so it belongs at the end. It stays behind a even after a becomes a root
    // in the last step, giving a, D for both of the final steps.
    if (made) expected.push_back(made);
    EXPECT_EQ(s.findAllWithTag("Car"), expected) << step.what;
    // The single lookup has to agree with the head of the list, or be null when the list is empty.
    EXPECT_EQ(s.findWithTag("Car"), expected.empty() ? nullptr : expected.front()) << step.what;
  }
  EXPECT_EQ(s.findAllWithTag("Tree"), List{&b});
}
