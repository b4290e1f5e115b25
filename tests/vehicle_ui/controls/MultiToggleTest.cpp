// The four-state switch and the hover hint, through real pointer input where it matters.
#include "vehicle_ui/controls/MultiToggle.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/vehicle_ui/instruments/KitTestVehicle.h"
#include "vehicle_ui/controls/HoverHandler.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

using State = MultiToggle::State;

// Pointers to the pieces of one widget built by the fixture. The scene holds the objects; this
// struct owns nothing.
struct MultiToggleParts {
  MultiToggle* toggle = nullptr;
  Image* body = nullptr;
  Image* offOverlay = nullptr;
  Image* lamp = nullptr;
  Text* caption = nullptr;
};

// Fixture that builds toggles on a canvas and drives them with queued mouse input. Input takes
// effect in the next frame(), so each helper queues first and runs a frame afterwards; a state set
// directly on a toggle also needs a frame() before its display can be checked.
struct MultiToggleFixture : ::testing::Test {
  test::TestRuntime rt;
  SceneObject* canvas = nullptr;
  Text* hintLabel = nullptr;

  void SetUp() override { canvas = &kit_test::makeCanvas(rt.scene()); }

  Image& box(const std::string& name, SceneObject& parent, Vec2 pos, Vec2 size) {
    SceneObject& o = rt.scene().createObject(name, &parent);
    o.addComponent<RectTransform>().place({0, 0}, pos, size);
    return o.addComponent<Image>();
  }
  /// A widget whose background at `pos` (100 x 50) takes the pointer.
  MultiToggleParts widget(const std::string& name, Vec2 pos) {
    Scene& s = rt.scene();
    s.beginBatch();
    MultiToggleParts p;
    Image& back = box(name, *canvas, pos, {100, 50});
    p.toggle = &back.object().addComponent<MultiToggle>();
    p.body = &box("toggleButton", back.object(), {0, 0}, {40, 50});
    p.offOverlay = &box("disabledImage", back.object(), {0, 0}, {40, 50});
    p.lamp = &box("statusIcon", back.object(), {50, 20}, {10, 10});
    SceneObject& c = s.createObject("statusText", &back.object());
    c.addComponent<RectTransform>().place({0, 0}, {60, 0}, {40, 50});
    p.caption = &c.addComponent<Text>();
    // Created by the first widget() call and reused by later ones, so all toggles of a test write
    // their hints to the same label.
    if (!hintLabel) hintLabel = &s.createObject("hintText", canvas).addComponent<Text>();
    p.toggle->toggleButton = p.body;
    p.toggle->disabledImage = p.offOverlay;
    p.toggle->statusIcon = p.lamp;
    p.toggle->statusText = p.caption;
    p.toggle->hintText = hintLabel;
    s.endBatch();
    return p;
  }
  void frame() { rt.frame(1.0f / 60); }
  // Press and release go into separate frames, so the toggle sees the button down for one whole
  // frame. The widget must have its place on the canvas already, as the hit is decided by position
  // alone.
  void press(Vec2 at, int button = 0) {
    rt.input().queueMouseButton(button, true, at);
    frame();
    rt.input().queueMouseButton(button, false, at);
    frame();
  }
  void hover(Vec2 at) {
    rt.input().queueMouseMove(at);
    frame();
  }
};

TEST(MultiToggleDefaults, ParseFromTheirHexStrings) {
  // Built on the stack without a scene, so these are the plain member defaults before any enable
  // or frame.
  MultiToggle t;
  EXPECT_EQ(t.state, State::Absent);
  EXPECT_EQ(t.disabledColor.toHex(), "#595959");
  EXPECT_EQ(t.enabledColor.toHex(), "#1B5E20");
  EXPECT_EQ(t.activeColor.toHex(), "#E4D235");
  EXPECT_EQ(t.textColor.toHex(), "#E6E6E6");
  EXPECT_EQ(t.activeColor.a, 1.0f);
  EXPECT_EQ(t.absentCaption, "N/A");
  EXPECT_EQ(t.onCaption, "ON");
  EXPECT_EQ(t.offCaption, "OFF");
  EXPECT_TRUE(t.hint.empty());
  EXPECT_TRUE(t.onClick.empty());
}

// Walks through the four states and checks all five outputs of each. The body is hidden only when
// Absent and the overlay is shown only when Disabled. Those two share the lamp colour, but only
// Absent dims the caption as well.
TEST_F(MultiToggleFixture, EachStateDrawsItsRow) {
  MultiToggleParts w = widget("AbsToggle", {100, 100});
  const MultiToggle& t = *w.toggle;
  struct Case { State state; Color lamp; std::string caption; Color captionColor; bool overlay, body; };
  // Neighbouring rows have different states, because a redraw needs a change. Enabled comes twice,
  // so it is drawn once over the initial look and once over Active, and leftovers of an earlier
  // state would show.
  const Case cases[] = {
      {State::Enabled, t.enabledColor, "ON", t.textColor, false, true},
      {State::Absent, t.disabledColor, "N/A", t.disabledColor, false, false},
      {State::Disabled, t.disabledColor, "OFF", t.textColor, true, true},
      {State::Active, t.activeColor, "ON", t.textColor, false, true},
      {State::Enabled, t.enabledColor, "ON", t.textColor, false, true},
  };
  for (const Case& c : cases) {
    w.toggle->state = c.state;
    frame();
    // The state as a number, so that a failed check names its row.
    int n = static_cast<int>(c.state);
    EXPECT_EQ(w.lamp->color, c.lamp) << n;
    EXPECT_EQ(w.caption->text, c.caption) << n;
    EXPECT_EQ(w.caption->color, c.captionColor) << n;
    EXPECT_EQ(w.offOverlay->object().activeSelf(), c.overlay) << n;
    EXPECT_EQ(w.body->object().activeSelf(), c.body) << n;
  }
}

TEST_F(MultiToggleFixture, SceneCaptionsAndColoursOverrideTheDefaults) {
  MultiToggleParts w = widget("EscToggle", {100, 100});
  // Set before the first frame, so the first draw already uses them. Changing them later would not
  // show until the next redraw, as the toggle redraws on a change of state.
  w.toggle->onCaption = "AN";
  w.toggle->activeColor = Color::hex("#FF00FF");
  w.toggle->state = State::Active;
  frame();
  EXPECT_EQ(w.caption->text, "AN");
  EXPECT_EQ(w.lamp->color, Color::hex("#FF00FF"));
}

TEST_F(MultiToggleFixture, RedrawsOnlyOnChangeAndOnceMoreAfterEveryEnable) {
  MultiToggleParts w = widget("TcsToggle", {100, 100});
  w.toggle->state = State::Disabled;
  frame();
  ASSERT_EQ(w.caption->text, "OFF");
  w.caption->text = "scribbled";  // an unchanged state must not touch the display
  // The Disabled row shows the overlay, so hiding it by hand gives a second mark that a redraw
  // would undo.
  w.offOverlay->object().setActive(false);
  for (int i = 0; i < 3; ++i) {
    // Assigning the same value again must not count as a change: the toggle compares states
    // between frames and does not react to the assignment.
    w.toggle->state = State::Disabled;
    frame();
  }
  EXPECT_EQ(w.caption->text, "scribbled");
  EXPECT_FALSE(w.offOverlay->object().activeSelf());
  // Going off and on again drops what the toggle remembers as drawn, so the next frame repaints
  // although the state is still Disabled.
  w.toggle->setEnabled(false);
  w.toggle->setEnabled(true);
  frame();
  EXPECT_EQ(w.caption->text, "OFF");
  EXPECT_TRUE(w.offOverlay->object().activeSelf());
}

TEST_F(MultiToggleFixture, AStateOutsideTheCodesLeavesTheDisplayAndIsRemembered) {
  MultiToggleParts w = widget("AsrToggle", {100, 100});
  w.toggle->state = State::Active;
  frame();
  // Each value differs from the one before, so each is a fresh change that has to pass without
  // touching caption, lamp or body.
  for (int bad : {7, -2, 4, -1}) {
    w.toggle->state = static_cast<State>(bad);
    frame();
    EXPECT_EQ(w.caption->text, "ON") << bad;
    EXPECT_EQ(w.lamp->color, w.toggle->activeColor) << bad;
    EXPECT_TRUE(w.body->object().activeSelf()) << bad;
    // Tells a remembered value from one that is met anew each frame. The second frame has the same
    // bad state, and the caption must survive it.
    w.caption->text = "kept";
    frame();
    EXPECT_EQ(w.caption->text, "kept") << "the bad value was remembered: no redraw";
    w.caption->text = "ON";  // as drawn, for the next value
  }
  w.caption->text = "stale";
  // Active is what the display last showed, but -1 is the state last seen. The comparison is with
  // the state last seen, so this counts as a change and the stale caption is replaced.
  w.toggle->state = State::Active;  // the previous valid state redraws after a bad one
  frame();
  EXPECT_EQ(w.caption->text, "ON");
}

TEST_F(MultiToggleFixture, MissingPartsSkipOnlyTheirOwnStep) {
  MultiToggleParts w = widget("SteeringToggle", {100, 100});
  w.toggle->statusIcon = nullptr;
  w.toggle->toggleButton = nullptr;
  // Absent would give the lamp the disabled colour and hide the body. With both references gone,
  // black and visible must remain, while the caption and the overlay are still updated.
  w.lamp->color = Color::black();
  w.toggle->state = State::Absent;
  frame();
  EXPECT_EQ(w.lamp->color, Color::black());
  EXPECT_TRUE(w.body->object().activeSelf());
  EXPECT_EQ(w.caption->text, "N/A");
  EXPECT_FALSE(w.offOverlay->object().activeSelf());
  EXPECT_FALSE(rt.log().contains("failed", LogLevel::Error));
}

TEST_F(MultiToggleFixture, EveryPressRaisesOnClickAtOnceWhateverTheButtonOrState) {
  MultiToggleParts w = widget("AbsToggle", {100, 100});
  int clicks = 0;
  w.toggle->onClick.add([&] { ++clicks; });
  // Queued by hand instead of through press(), so the count can be read between the button going
  // down and coming up.
  rt.input().queueMouseButton(0, true, {150, 120});
  frame();
  EXPECT_EQ(clicks, 1) << "on the press, before any release";
  rt.input().queueMouseButton(0, false, {150, 120});
  frame();
  EXPECT_EQ(clicks, 1) << "the release adds nothing";
  press({150, 120}, 1);
  EXPECT_EQ(clicks, 2) << "right button";
  press({150, 120}, 2);
  EXPECT_EQ(clicks, 3) << "middle button";
  // Three clicks are counted so far, so Absent brings the fourth and Disabled the fifth. Neither
  // state blocks onClick; what a click means is left to the listeners.
  for (State s : {State::Absent, State::Disabled}) {
    w.toggle->state = s;
    frame();
    press({190, 120});  // over the caption side, still the widget's area
    EXPECT_EQ(clicks, s == State::Absent ? 4 : 5);
  }
  press({50, 50});  // outside
  EXPECT_EQ(clicks, 5);
}

// The first widget covers x 100 to 200 and the second 300 to 400, so the moves go between them and
// empty canvas. Only a toggle with a hint may write or clear the label; otherwise one without a
// hint would wipe text that belongs to someone else.
TEST_F(MultiToggleFixture, HintsOnASharedLabel) {
  MultiToggleParts a = widget("AbsToggle", {100, 100});
  MultiToggleParts b = widget("EscToggle", {300, 100});
  a.toggle->hint = "Anti-lock brakes";
  ASSERT_TRUE(b.toggle->hint.empty());
  hover({150, 120});
  EXPECT_EQ(hintLabel->text, "Anti-lock brakes");
  hover({350, 120});  // straight onto b: leaving a clears, entering b (no hint) writes nothing
  EXPECT_EQ(hintLabel->text, "");
  hover({150, 120});
  hover({50, 50});
  EXPECT_EQ(hintLabel->text, "");
  // Written while the pointer is over neither widget, so nothing but the second toggle could
  // change it from here on.
  hintLabel->text = "other";
  hover({350, 120});
  EXPECT_EQ(hintLabel->text, "other") << "a widget without a hint leaves the text in place";
  hover({50, 50});
  EXPECT_EQ(hintLabel->text, "other") << "and never clears it";
}

// Adds a hover area with its own hint label and extra object. Tests call build() first and do not
// use widget(); the inherited hintLabel is filled here instead.
struct HoverFixture : MultiToggleFixture {
  HoverHandler* handler = nullptr;
  SceneObject* extra = nullptr;
  void build(const std::string& hint) {
    Scene& s = rt.scene();
    s.beginBatch();
    Image& area = box("HelpButton", *canvas, {100, 100}, {100, 50});
    handler = &area.object().addComponent<HoverHandler>();
    hintLabel = &s.createObject("hintText", canvas).addComponent<Text>();
    extra = &s.createObject("showOnHover", canvas);
    handler->hint = hint;
    handler->hintText = hintLabel;
    // Assigned before endBatch() because the handler hides this object when it is enabled, and the
    // first test expects it hidden straight after build(), without a frame.
    handler->showOnHover = extra;
    s.endBatch();
  }
};

TEST_F(HoverFixture, ShowsTheHintAndTheExtraObjectOnlyWhileHovered) {
  build("Help pages");
  EXPECT_FALSE(extra->activeSelf()) << "hidden when enabled";
  hover({150, 120});
  EXPECT_EQ(hintLabel->text, "Help pages");
  EXPECT_TRUE(extra->activeSelf());
  hover({50, 50});
  EXPECT_EQ(hintLabel->text, "");
  EXPECT_FALSE(extra->activeSelf());
  hover({150, 120});
  // The pointer is still over the area, so the object was showing. Enabling must hide it without
  // waiting for the pointer to leave.
  handler->setEnabled(false);
  handler->setEnabled(true);
  EXPECT_FALSE(extra->activeSelf()) << "every enable hides it again";
}

// An empty hint switches off only the text part, on entering as well as on leaving. The extra
// object does not depend on it.
TEST_F(HoverFixture, AnEmptyHintStillShowsAndHidesTheExtraObject) {
  build("");
  hintLabel->text = "untouched";
  hover({150, 120});
  EXPECT_TRUE(extra->activeSelf());
  EXPECT_EQ(hintLabel->text, "untouched");
  hover({50, 50});
  EXPECT_FALSE(extra->activeSelf());
  EXPECT_EQ(hintLabel->text, "untouched");
}

TEST_F(HoverFixture, MissingReferencesAreSkipped) {
  build("Help");
  handler->hintText = nullptr;
  hover({150, 120});
  EXPECT_TRUE(extra->activeSelf());
  // Taken away between entering and leaving, so the exit has nothing to hide and the object stays
  // as the entry left it.
  handler->showOnHover = nullptr;
  hover({50, 50});
  EXPECT_TRUE(extra->activeSelf());
  EXPECT_FALSE(rt.log().contains("failed", LogLevel::Error));
}

}  // namespace
}  // namespace g51
