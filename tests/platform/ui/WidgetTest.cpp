/*
 * Checks the value rules of toggles, sliders, images and dropdowns. Widgets are made in a
 * TestRuntime scene, changed through their setters and read back, and where notification matters a
 * listener on onValueChanged collects what is raised. No frame is run, so setters and direct click
 * calls must take effect before they return.
 */
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/TestRuntime.h"

using namespace g51;

TEST(Toggle, SettingFromCodeRaisesValueChangedOnlyWhenTheValueChanges) {
  test::TestRuntime rt;
  auto& t = rt.scene().createObject("T").addComponent<Toggle>();
  std::vector<bool> seen;
  t.onValueChanged.add([&](bool v) { seen.push_back(v); });
  t.setIsOn(true);
  t.setIsOn(true);
  t.setIsOn(false);
  // Changes the value, as isOn() shows below, but adds no third entry to the list.
  t.setIsOnWithoutNotify(true);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(t.isOn());
}

TEST(Toggle, AGroupKeepsAtMostOneOn) {
  test::TestRuntime rt;
  Scene& s = rt.scene();
  auto& group = s.createObject("G").addComponent<ToggleGroup>();
  Toggle* t[3];
  for (int i = 0; i < 3; ++i) {
    t[i] = &s.createObject("T" + std::to_string(i)).addComponent<Toggle>();
    t[i]->setGroup(&group);
  }
  std::vector<std::string> changes;
  // The index is captured by value because the loop variable is gone by the time a listener runs.
  for (int i = 0; i < 3; ++i) t[i]->onValueChanged.add([&, i](bool v) { changes.push_back(std::to_string(i) + (v ? "+" : "-")); });
  t[0]->setIsOn(true);
  // Switching one on turns the other off, and "0-" is raised before "2+".
  t[2]->setIsOn(true);
  EXPECT_FALSE(t[0]->isOn());
  EXPECT_TRUE(t[2]->isOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
  // A click on the one that is on leaves it on unless switching off is allowed.
  PointerEvent click{0, -1, {}, nullptr};
  t[2]->onPointerClick(click);
  EXPECT_TRUE(t[2]->isOn());
  group.allowSwitchOff = true;
  t[2]->onPointerClick(click);
  EXPECT_FALSE(group.anyTogglesOn());
}

TEST(Toggle, GraphicFollowsTheValue) {
  test::TestRuntime rt;
  Scene& s = rt.scene();
  auto& t = s.createObject("T").addComponent<Toggle>();
  SceneObject& check = s.createObject("Check", &t.object());
  t.graphic = &check;
  t.setIsOn(true);
  EXPECT_TRUE(check.activeSelf());
  t.setIsOn(false);
  EXPECT_FALSE(check.activeSelf());
}

TEST(Slider, ValueIsClampedToTheRangeAndRaisesOnlyOnChange) {
  test::TestRuntime rt;
  auto& sl = rt.scene().createObject("S").addComponent<Slider>();
  std::vector<float> seen;
  sl.onValueChanged.add([&](float v) { seen.push_back(v); });
  // The starting value lies below 30, so setting the range lifts it to 30 and raises the first
  // entry.
  sl.setRange(30, 90);
  EXPECT_FLOAT_EQ(sl.value(), 30);
  // 200 clamps to 90 and raises; 95 clamps to 90 again and stays silent; -5 clamps to 30 and
  // raises. NaN is ignored.
  sl.setValue(200);
  sl.setValue(95);
  sl.setValue(-5);
  sl.setValue(std::nanf(""));
  sl.wholeNumbers = true;
  // Rounded to 45, the last entry.
  sl.setValue(44.6f);
  EXPECT_EQ(seen, (std::vector<float>{30, 90, 30, 45}));
  sl.setRange(50, 10);  // backwards: swapped, value clamped into it
  EXPECT_FLOAT_EQ(sl.minValue(), 10);
  EXPECT_FLOAT_EQ(sl.value(), 45);
}

TEST(Widgets, FillAmountAndDropdownIndexStayInRange) {
  test::TestRuntime rt;
  Scene& s = rt.scene();
  auto& im = s.createObject("I").addComponent<Image>();
  im.setFillAmount(1.7f);
  EXPECT_EQ(im.fillAmount(), 1.0f);
  im.setFillAmount(-0.2f);
  EXPECT_EQ(im.fillAmount(), 0.0f);
  auto& d = s.createObject("D").addComponent<Dropdown>();
  d.setValue(3);
  EXPECT_EQ(d.value(), 0) << "no options: index 0";
  d.setOptions({"a", "b", "c"});
  int raised = -1;
  d.onValueChanged.add([&](int v) { raised = v; });
  // The last of three options is index 2, and listeners get that clamped index, not the 9 asked
  // for.
  d.setValue(9);
  EXPECT_EQ(d.value(), 2);
  EXPECT_EQ(raised, 2);
  // Index 2 no longer exists in the shorter list, so the value falls back to 0.
  d.setOptions({"x"});
  EXPECT_EQ(d.value(), 0);
}
