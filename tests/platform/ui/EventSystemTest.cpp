// Pointer dispatch: raycast, bubbling, press/release ownership and several touches at once.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/TestRuntime.h"

using namespace g51;

namespace {

// Records pointer events in the test's log as object name, event and pointer id, so touch 0 on Gas
// gives "Gas.press0" and the mouse, whose id is -1, gives "Gas.press-1". The log pointer has no
// initial value and must be set before the first event arrives. The held flag follows press and
// release, so a test can ask which pedals are down at a given moment.
struct Pedal : Component {
  static constexpr const char* kClassName = "Pedal";
  const char* className() const override { return kClassName; }
  std::vector<std::string>* log;
  unsigned pointerEvents() const override { return PointerMask::Press | PointerMask::Release | PointerMask::Click; }
  void onPointerPress(const PointerEvent& e) override { log->push_back(object().name() + ".press" + std::to_string(e.pointerId)); held = true; }
  void onPointerRelease(const PointerEvent& e) override { log->push_back(object().name() + ".release" + std::to_string(e.pointerId)); held = false; }
  void onPointerClick(const PointerEvent& e) override { log->push_back(object().name() + ".click" + std::to_string(e.pointerId)); }
  bool held = false;
};

// Takes calls bound by name rather than pointer events. A binding finds it by the class name
// "Target" and the method name registered for Buy, and the number logged shows which argument came
// through.
struct Target : Component {
  static constexpr const char* kClassName = "Target";
  const char* className() const override { return kClassName; }
  std::vector<std::string>* log;
  void Buy(int n) { log->push_back("Buy" + std::to_string(n)); }
};

// GoogleTest builds a new fixture for each test, so the scene, the log and the root canvas start
// afresh. The canvas pointer is filled in by SetUp() and refers to an object in rt's scene.
struct Fixture : ::testing::Test {
  test::TestRuntime rt;
  std::vector<std::string> log;
  SceneObject* canvas;
  // Makes a rectangle whose bottom-left corner lies at pos from the parent's bottom-left corner.
  // The Image gives it a graphic, without which a raycast could not hit it.
  SceneObject& box(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent) {
    SceneObject& o = rt.scene().createObject(name, parent);
    o.addComponent<RectTransform>().place({0, 0}, pos, size);
    o.addComponent<Image>();
    return o;
  }
  void SetUp() override {
    canvas = &rt.scene().createObject("Canvas");
    canvas->addComponent<Canvas>();
    // As the root rectangle it fills the screen, 1280 x 720 units here, which the positions in the
    // tests rely on.
    canvas->addComponent<RectTransform>().stretchToParent();
  }
};

}  // namespace

TEST_F(Fixture, TheTopmostGraphicIsHitAndTheEventBubblesToTheNearestHandler) {
  SceneObject& button = box("Button", {100, 100}, {200, 100}, canvas);
  auto& pedal = button.addComponent<Pedal>();
  pedal.log = &log;
  SceneObject& icon = box("Icon", {10, 10}, {50, 50}, &button);  // a child graphic without a handler
  SceneObject& cover = box("Cover", {500, 500}, {100, 100}, canvas);
  cover.getComponent<Image>()->raycastTarget = false;

  // The button covers x 100 to 300 and y 100 to 200; the icon starts at (110, 110) and ends at
  // (160, 160). Both contain the point, and the child lies over its parent.
  EXPECT_EQ(rt.events().raycast(rt.scene(), {120, 120}), &icon);
  // The icon handles no press, so the search climbs to its parent, whose Pedal has Press in its
  // mask.
  EXPECT_EQ(EventSystem::handlerFor(&icon, PointerMask::Press), &button);
  EXPECT_EQ(rt.events().raycast(rt.scene(), {550, 550}), nullptr) << "a graphic that takes no hits lets it through";

  rt.input().queueMouseButton(0, true, {120, 120});
  rt.frame(0.01f);
  rt.input().queueMouseButton(0, false, {120, 120});
  rt.frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"Button.press-1", "Button.release-1", "Button.click-1"}));
}

// A press at (50, 50) lands on A and the release at (350, 50) is over B. A still hears the
// release, so its held flag cannot stick, while B hears nothing because it was never pressed.
TEST_F(Fixture, ReleaseGoesToThePressedObjectButAClickNeedsTheSameObject) {
  SceneObject& a = box("A", {0, 0}, {100, 100}, canvas);
  a.addComponent<Pedal>().log = &log;
  SceneObject& b = box("B", {300, 0}, {100, 100}, canvas);
  b.addComponent<Pedal>().log = &log;
  rt.input().queueMouseButton(0, true, {50, 50});
  rt.frame(0.01f);
  rt.input().queueMouseButton(0, false, {350, 50});
  rt.frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"A.press-1", "A.release-1"}));
}

TEST_F(Fixture, TwoTouchesAreHeldAtOnceAndReleasedIndependently) {
  SceneObject& gas = box("Gas", {1000, 0}, {200, 200}, canvas);
  auto& gasPedal = gas.addComponent<Pedal>();
  gasPedal.log = &log;
  SceneObject& left = box("Left", {0, 0}, {200, 200}, canvas);
  auto& leftPedal = left.addComponent<Pedal>();
  leftPedal.log = &log;
  rt.input().queueTouch(0, true, {1100, 100});
  rt.frame(0.01f);
  rt.input().queueTouch(1, true, {100, 100});
  rt.frame(0.01f);
  EXPECT_TRUE(gasPedal.held);
  EXPECT_TRUE(leftPedal.held);
  // Ownership goes by pointer id: lifting touch 0 releases Gas and leaves Left held by touch 1.
  rt.input().queueTouch(0, false, {1100, 100});
  rt.frame(0.01f);
  EXPECT_FALSE(gasPedal.held);
  EXPECT_TRUE(leftPedal.held);
  rt.input().queueTouch(1, false, {100, 100});
  rt.frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"Gas.press0", "Left.press1", "Gas.release0", "Gas.click0", "Left.release1",
                                           "Left.click1"}));
}

TEST_F(Fixture, ButtonClickRunsBoundCallsThenListeners) {
  rt.bindings().add<Target>("Buy", &Target::Buy);
  SceneObject& logic = rt.scene().createObject("Logic");
  logic.addComponent<Target>().log = &log;
  SceneObject& b = box("BuyButt2", {0, 0}, {100, 100}, canvas);
  auto& button = b.addComponent<Button>();
  // Added before the bound calls yet logged after them: the order depends on the kind of handler,
  // not on when it was added.
  button.onClick.addListener([&] { log.push_back("listener"); });
  button.onClick.addCall(logic, "Target", "Buy", 2);
  // No method is registered under this name. The call ends in a warning, and the listener still
  // runs after it.
  button.onClick.addCall(logic, "Target", "Missing", 0);
  rt.input().queueMouseButton(0, true, {50, 50});
  rt.frame(0.01f);
  rt.input().queueMouseButton(0, false, {50, 50});
  rt.frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"Buy2", "listener"}));
  EXPECT_TRUE(rt.log().contains("Missing", LogLevel::Warning));
  // The second press and release must leave the log at its two entries.
  button.interactable = false;
  rt.input().queueMouseButton(0, true, {50, 50});
  rt.frame(0.01f);
  rt.input().queueMouseButton(0, false, {50, 50});
  rt.frame(0.01f);
  EXPECT_EQ(log.size(), 2u) << "a button that is not interactable ignores the pointer";
}

TEST_F(Fixture, RectTransformLayoutFollowsAnchorsPivotAndRotation) {
  SceneObject& panel = rt.scene().createObject("Panel", canvas);
  auto& pr = panel.addComponent<RectTransform>();
  // The first argument serves as both anchor and pivot, so the offset applies to the panel's own
  // top-right corner.
  pr.place({1, 1}, {-20, -20}, {400, 200});  // top-right corner, 20 in
  Rect r = pr.rect();
  EXPECT_FLOAT_EQ(r.width, 400);
  auto corners = pr.canvasCorners();
  // Corner 2 is the top right: 1280 - 20 = 1260 and 720 - 20 = 700. The panel therefore spans x
  // 860 to 1260 and y 500 to 700.
  EXPECT_NEAR(corners[2].x, 1260, 1e-3);
  EXPECT_NEAR(corners[2].y, 700, 1e-3);
  SceneObject& needle = rt.scene().createObject("Needle", &panel);
  auto& nr = needle.addComponent<RectTransform>();
  nr.place({0.5f, 0.5f}, {0, 0}, {10, 100});
  // Set after place(), which chose the middle as pivot. Now the needle's base sits on the panel's
  // centre and it turns about that end.
  nr.pivot = {0.5f, 0};
  needle.setLocalEulerAngles({0, 0, -90});  // points right
  auto nc = nr.canvasCorners();
  Vec2 centre = pr.canvasCenter();
  // Unturned, corner 1 is the top left, at (-5, 100) from the pivot. A turn of -90 degrees takes
  // it to (100, 5), so its x is centre.x + 100.
  EXPECT_NEAR(nc[1].x, centre.x + 100, 0.5f);  // the needle's tip
  // Axis 0 is the width; the anchors stay where they are.
  nr.setSizeWithCurrentAnchors(0, 30);
  EXPECT_FLOAT_EQ(nr.rect().width, 30);
  // The turn is undone first, so that the needle's left edge is upright again and can be compared
  // with the panel's.
  needle.setLocalEulerAngles({0, 0, 0});
  nr.setInsetAndSizeFromParentEdge(RectEdge::Left, 5, 50);
  // Takes the needle's own left edge into canvas space: the panel's left edge at 860 plus the
  // inset of 5 gives 865.
  EXPECT_NEAR(nr.localToCanvas().apply({nr.rect().x, 0}).x, pr.canvasCorners()[0].x + 5, 1e-3);
}

TEST_F(Fixture, CanvasesDrawBySortingOrderThenCreationOrderAndHiddenOnesAreLeftOut) {
  // The fixture's canvas (order 0) holds A; then B on order 5, C on order 0 again, D hidden.
  SceneObject& a = box("A", {0, 0}, {300, 300}, canvas);
  auto canvasWith = [&](const char* name, int order) -> SceneObject& {
    SceneObject& c = rt.scene().createObject(name);
    c.addComponent<Canvas>().sortingOrder = order;
    c.addComponent<RectTransform>().stretchToParent();
    return c;
  };
  SceneObject& top = canvasWith("Top", 5);
  SceneObject& b = box("B", {100, 100}, {300, 300}, &top);
  SceneObject& later = canvasWith("Later", 0);
  SceneObject& c = box("C", {50, 50}, {300, 300}, &later);
  SceneObject& hidden = canvasWith("Hidden", 9);
  // Covers the whole canvas on the highest order, so while active it would win every raycast
  // below.
  box("D", {0, 0}, {1280, 720}, &hidden);
  hidden.setActive(false);

  std::vector<std::string> names;
  for (Graphic* g : rt.events().drawOrder(rt.scene())) names.push_back(g->object().name());
  // The list runs from back to front: both canvases of order 0 in the order they were made, then
  // order 5.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "B"}));
  // A, B and C all contain (150, 150); only A and C contain (60, 60); only A contains (10, 10).
  // Each raycast thus settles one step of the stacking.
  EXPECT_EQ(rt.events().raycast(rt.scene(), {150, 150}), &b) << "the higher sorting order is on top";
  EXPECT_EQ(rt.events().raycast(rt.scene(), {60, 60}), &c) << "the later canvas of the same order is on top";
  EXPECT_EQ(rt.events().raycast(rt.scene(), {10, 10}), &a);
  hidden.setActive(true);
  EXPECT_EQ(rt.events().raycast(rt.scene(), {150, 150})->name(), "D");
}

// Comparing only the state at the end of each frame would show both pointers still down and miss
// the change from A to B. The queued events have to be worked through in order, so that A gets its
// release and click before B gets the press.
TEST_F(Fixture, AnUpAndADownInOneFrameEndTheOldPressBeforeTheNewOne) {
  SceneObject& a = box("A", {0, 0}, {100, 100}, canvas);
  a.addComponent<Pedal>().log = &log;
  SceneObject& b = box("B", {300, 0}, {100, 100}, canvas);
  b.addComponent<Pedal>().log = &log;
  rt.input().queueMouseButton(0, true, {50, 50});
  // The touch presses the same object as the mouse, so A has two owners that must be told apart by
  // id.
  rt.input().queueTouch(3, true, {50, 50});
  rt.frame(0.01f);
  rt.input().queueMouseButton(0, false, {50, 50});
  rt.input().queueMouseButton(0, true, {350, 50});
  rt.input().queueTouch(3, false, {50, 50});
  rt.input().queueTouch(3, true, {350, 50});
  rt.frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"A.press-1", "A.press3", "A.release-1", "A.click-1", "B.press-1",
                                           "A.release3", "A.click3", "B.press3"}));
}

namespace {
// Logs enter and leave without a pointer id, since only the mouse moves in the test that uses it.
// Its log pointer must be set before the first move.
struct HoverLog : Component {
  const char* className() const override { return "HoverLog"; }
  std::vector<std::string>* log;
  unsigned pointerEvents() const override { return PointerMask::Enter | PointerMask::Leave; }
  void onPointerEnter(const PointerEvent&) override { log->push_back(object().name() + ".enter"); }
  void onPointerLeave(const PointerEvent&) override { log->push_back(object().name() + ".leave"); }
};
}  // namespace

// The points are chosen by what contains them: (300, 300) is in the dialog alone, (50, 50) is in
// both, and (900, 600) is in neither. Going from the first to the second adds Toggle.enter without
// a Dialog.leave, and leaving both at once reports the child before the parent.
TEST_F(Fixture, MovingOntoAChildKeepsTheParentHovered) {
  SceneObject& dialog = box("Dialog", {0, 0}, {400, 400}, canvas);
  dialog.addComponent<HoverLog>().log = &log;
  SceneObject& toggle = box("Toggle", {10, 10}, {100, 100}, &dialog);
  toggle.addComponent<HoverLog>().log = &log;
  rt.input().queueMouseMove({300, 300});
  rt.frame(0.01f);
  rt.input().queueMouseMove({50, 50});
  rt.frame(0.01f);
  rt.input().queueMouseMove({900, 600});  // straight out of both
  rt.frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"Dialog.enter", "Toggle.enter", "Toggle.leave", "Dialog.leave"}));
}

// The raycast works each rectangle out once per raycast, from its parent's; it must still hit
// exactly what each graphic's own containsCanvasPoint says, topmost first, and follow layout
// that changed since the last raycast with no change to the tree (a panel moved, turned or
// scaled, a child resized, the window made wider).
TEST_F(Fixture, ARaycastHitsWhatEachRectangleContainsAndFollowsLayoutChanges) {
  SceneObject& panel = box("Panel", {100, 100}, {500, 400}, canvas);
  // It can never be hit itself, but its rectangle, turn and scale must still reach the knob and
  // the dot below it.
  SceneObject& row = rt.scene().createObject("Row", &panel);  // a layout node without a graphic
  row.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {300, 120});
  SceneObject& knob = box("Knob", {20, 10}, {80, 60}, &row);
  SceneObject& dot = box("Dot", {10, 10}, {20, 20}, &knob);
  SceneObject& right = box("Right", {-10, -10}, {60, 60}, canvas);
  right.getComponent<RectTransform>()->place({1, 1}, {-10, -10}, {60, 60});  // pinned to the top right
  SceneObject& stretched = box("Stretched", {0, 0}, {0, 0}, &panel);
  stretched.getComponent<RectTransform>()->stretchToParent();
  // On a stretched rectangle sizeDelta is added to the parent's size: 500 - 200 = 300 wide and 400
  // - 300 = 100 high.
  stretched.getComponent<RectTransform>()->sizeDelta = {-200, -300};
  // Drawn first among the panel's children, so the knob and the dot lie over it where they
  // overlap.
  stretched.setAsFirstSibling();

  // The slow reference answer: walks the draw order from the topmost graphic down and asks each
  // rectangle directly, sharing none of the raycast's per-call results.
  auto expected = [&](Vec2 p) -> SceneObject* {
    const auto& order = rt.events().drawOrder(rt.scene());
    // The index is unsigned, so it is tested before it is lowered; an empty list skips the loop
    // and index 0 is still visited.
    for (size_t i = order.size(); i-- > 0;)
      if (order[i]->raycastTarget && order[i]->object().getComponent<RectTransform>()->containsCanvasPoint(p))
        return &order[i]->object();
    return nullptr;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes add up, since none is undone: the row is scaled inside a panel that has already
  // been moved and turned. They touch layout values only and add, remove or reorder no objects.
  const std::vector<Change> changes{
      {"as built", [] {}},
      {"panel moved", [&] { panel.getComponent<RectTransform>()->anchoredPosition = {520, 180}; }},
      {"panel turned", [&] { panel.setLocalEulerAngles({0, 0, 30}); }},
      {"row scaled", [&] { row.setLocalScale({1.5f, 0.75f, 1}); }},
      {"knob resized", [&] { knob.getComponent<RectTransform>()->sizeDelta = {140, 90}; }},
      {"window widened", [&] { rt.screen().widthPx = 1800; }},
  };
  for (const Change& c : changes) {
    c.apply();
    std::set<SceneObject*> hit;
    int misses = 0;
    // The grid spans the widened window from the start. In the earlier rounds the columns beyond
    // 1280 lie outside the canvas.
    for (float x = 0; x <= 1800; x += 7)
      for (float y = 0; y <= 720; y += 7) {
        SceneObject* want = expected({x, y});
        ASSERT_EQ(rt.events().raycast(rt.scene(), {x, y}), want) << c.what << " at " << x << ", " << y;
        if (want) hit.insert(want);
        else ++misses;
      }
    // Every graphic shows somewhere and some of the screen is empty: the grid tests them all.
    EXPECT_EQ(hit, (std::set<SceneObject*>{&panel, &knob, &dot, &right, &stretched})) << c.what;
    // Guards against a grid that hits something everywhere, which would leave the null result
    // untested.
    EXPECT_GT(misses, 100) << c.what;
  }
  // Where the knob is after all changes: a raycast there finds it (or its dot), not the panel.
  const Vec2 knobCentre = knob.getComponent<RectTransform>()->canvasCenter();
  SceneObject* atKnob = rt.events().raycast(rt.scene(), knobCentre);
  EXPECT_TRUE(atKnob == &knob || atKnob == &dot) << (atKnob ? atKnob->name() : "nothing");
}
