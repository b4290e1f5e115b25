/*
 * Builds small object trees in a test runtime and checks how state passes down them: whether an
 * object is active, where it stands in the world, and what a clone takes along. Marker records the
 * enable and disable calls that changes in the tree cause, and also serves as a component that
 * cannot be cloned. The frame test compares it with a component that declines frame hooks. The
 * stamp test runs a table of changes in order on one tree, where later rows rely on the
 * re-parenting done by an earlier one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "tests/TestRuntime.h"

using namespace g51;

namespace {
struct Marker : Component {
  static constexpr const char* kClassName = "Marker";
  const char* className() const override { return kClassName; }
  // The two run in opposite directions: enables counts up from zero and disables counts down, so
  // two disable calls leave it at -2.
  int enables = 0, disables = 0;
  void onEnable() override { ++enables; }
  void onDisable() override { --disables; }
};
}  // namespace

// The steps share one tree, and the expected counts of Marker calls are running totals, so a step
// added in between shifts the numbers after it.
TEST(SceneObject, ActiveInHierarchyFollowsAncestorsReparentingAndRemoval) {
  test::TestRuntime rt;
  Scene& s = rt.scene();
  SceneObject& root = s.createObject("Root");
  SceneObject& mid = s.createObject("Mid", &root);
  SceneObject& leaf = s.createObject("Leaf", &mid);
  auto& m = leaf.addComponent<Marker>();
  SceneObject& off = s.createObject("Off");
  off.setActive(false);

  root.setActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());
  // The object's own flag is separate from its ancestors' and survives their being switched off,
  // which is what lets the leaf come back with the root.
  EXPECT_TRUE(leaf.activeSelf());
  root.setActive(true);
  EXPECT_TRUE(leaf.activeInHierarchy());

  leaf.setParent(&off);  // under an inactive parent: disabled
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_EQ(m.disables, -2);  // once for the root switched off, once now
  leaf.setParent(&mid);
  EXPECT_TRUE(leaf.activeInHierarchy());
  // Once when it was added, once when the root came back on, and once on the return under an
  // active parent.
  EXPECT_EQ(m.enables, 3);

  // The copy has no parent, so it can be inactive only through its own flag, which the clone must
  // carry over.
  SceneObject& copy = s.clone(off, nullptr);
  EXPECT_FALSE(copy.activeInHierarchy());
  // The opposite case: the new object's own flag was never switched off, and the inactive parent
  // alone decides.
  SceneObject& child = s.createObject("UnderOff", &off);
  EXPECT_FALSE(child.activeInHierarchy());

  EXPECT_EQ(root.getComponentInChildren<Marker>(), &m);
  mid.setActive(false);
  EXPECT_EQ(root.getComponentInChildren<Marker>(), nullptr) << "inactive children are skipped";
  EXPECT_EQ(root.getComponentInChildren<Marker>(true), &m);
  mid.setActive(true);
  // Removing the middle object takes the leaf with it. No frame has run since, so the leaf can
  // still be read through its reference below.
  s.destroyImmediate(mid);
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_TRUE(leaf.destroyed());
}

TEST(SceneObject, WorldAndLocalTransformsAgreeThroughTheChain) {
  test::TestRuntime rt;
  Scene& s = rt.scene();
  SceneObject& parent = s.createObject("P");
  parent.setPosition({10, 0, 0});
  parent.setEulerAngles({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  SceneObject& child = s.createObject("C", &parent);
  child.setLocalPosition({0, 0, 1});  // one unit ahead of the parent, scaled by 2
  // The parent's yaw of 90 degrees turns local +z into world +x, and its scale doubles the one
  // unit: x is 10 + 2 = 12 and z is 0.
  Vec3 p = child.position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  child.setPosition({10, 5, 0});
  // The child is 5 above the parent in the world, and dividing by the parent's scale of 2 gives
  // 2.5.
  EXPECT_NEAR(child.localPosition().y, 2.5f, 1e-4);
  child.setParent(nullptr, true);  // keeps the world pose
  EXPECT_NEAR(child.position().y, 5, 1e-4);
  EXPECT_NEAR(child.eulerAngles().y, 90, 1e-3);
  child.translate({0, 0, 1});  // along its own forward, which is world +x now
  // From x = 10 it moves by one world unit to 11; the scale of 2 it had under the parent does not
  // stretch the step.
  EXPECT_NEAR(child.position().x, 11, 1e-4);
}

TEST(SceneObject, CloneCopiesChildrenAndCloneableComponents) {
  test::TestRuntime rt;
  Scene& s = rt.scene();
  SceneObject& mark = s.createObject("Mark");
  auto& im = mark.addComponent<Image>();
  im.color = Color::hex("#FF0000");
  im.setFillAmount(0.25f);
  s.createObject("Label", &mark).setLocalPosition({1, 2, 3});
  mark.addComponent<Marker>();  // not cloneable: skipped with a warning
  SceneObject& copy = s.clone(mark, nullptr);
  // The checks below dereference this pointer, so the test must stop if the Image was not copied.
  ASSERT_NE(copy.getComponent<Image>(), nullptr);
  EXPECT_EQ(copy.getComponent<Image>()->color.toHex(), "#FF0000");
  EXPECT_FLOAT_EQ(copy.getComponent<Image>()->fillAmount(), 0.25f);
  ASSERT_EQ(copy.children().size(), 1u);
  EXPECT_EQ(copy.children()[0]->localPosition().z, 3);
  EXPECT_EQ(copy.getComponent<Marker>(), nullptr);
  EXPECT_TRUE(rt.log().contains("skips a Marker", LogLevel::Warning));
}

// Two frames tell the hooks apart: onStart runs once and onUpdate not at all for a component that
// answers false to wantsFrameHooks().
TEST(FramePasses, DataComponentsAreSkippedButStillStartAndEnable) {
  struct Data : Component {
    const char* className() const override { return "Data"; }
    bool wantsFrameHooks() const override { return false; }
    int updates = 0, starts = 0;
    void onStart() override { ++starts; }
    void onUpdate() override { ++updates; }
  };
  test::TestRuntime rt;
  auto& d = rt.scene().createObject("D").addComponent<Data>();
  auto& m = rt.scene().createObject("M").addComponent<Marker>();
  rt.frame(0.01f);
  rt.frame(0.01f);
  EXPECT_EQ(d.starts, 1);
  EXPECT_EQ(d.updates, 0);
  EXPECT_EQ(m.enables, 1);
}

// A cache of a world pose trusts worldTransformStamp(): it must change whenever the world
// transform can, and not when nothing on the way to the root was touched.
TEST(TransformStamp, ChangesExactlyWhenTheWorldTransformMay) {
  test::TestRuntime rt;
  Scene& s = rt.scene();
  SceneObject& root = s.createObject("Root");
  SceneObject& mid = s.createObject("Mid", &root);
  SceneObject& leaf = s.createObject("Leaf", &mid);
  SceneObject& other = s.createObject("Other");
  // One change to the tree and whether the leaf's stamp must differ after it.
  struct Case {
    const char* what;
    std::function<void()> change;
    bool leafMayMove;
  };
  // The rows run in order on the same tree. Moving "Other" leaves the leaf alone at first but
  // counts once the leaf hangs below it, and from then on the old parent no longer matters.
  const std::vector<Case> cases = {
      {"nothing", [] {}, false},
      {"an unrelated object moved", [&] { other.setPosition({1, 2, 3}); }, false},
      {"a child of the leaf's parent added", [&] { s.createObject("Sibling", &mid); }, false},
      {"the leaf moved", [&] { leaf.setLocalPosition({0, 1, 0}); }, true},
      {"the leaf turned", [&] { leaf.rotate({0, 10, 0}); }, true},
      {"the leaf scaled", [&] { leaf.setLocalScale({2, 2, 2}); }, true},
      {"the parent moved", [&] { mid.setPosition({5, 0, 0}); }, true},
      {"the root turned", [&] { root.setRotation(Quat::euler(0, 30, 0)); }, true},
      {"the root scaled", [&] { root.setLocalScale({1, 3, 1}); }, true},
      {"the leaf re-parented", [&] { leaf.setParent(&other, false); }, true},
      {"the new parent moved", [&] { other.setLocalEulerAngles({0, 0, 45}); }, true},
      {"the old parent moved", [&] { mid.setPosition({9, 0, 0}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read anew for each row, so a row is judged by its own change and not by those before it.
    const uint64_t before = leaf.worldTransformStamp();
    c.change();
    // Checks both directions: a stamp that stays the same after a move fails, and so does one that
    // changes without cause.
    EXPECT_EQ(leaf.worldTransformStamp() != before, c.leafMayMove);
  }
}
