// The slider value label and the two hide-at-start behaviours.
#include <gtest/gtest.h>

#include <functional>

#include "tests/vehicle_ui/controls/ControlsTestKit.h"
#include "vehicle_ui/menus/CloseOnStart.h"
#include "vehicle_ui/menus/HideOnStart.h"
#include "vehicle_ui/menus/ShowValueFromSlider.h"

using namespace g51;
using namespace g51::controls_test;

TEST(ShowValueFromSlider, ShowsTheSliderValueInTheFormat) {
  struct Case {
    const char* format;
    float value;
    const char* text;
  };
  // The last case fixes the rounding: 0.125 is exact in binary, so it is a true tie, and it must
  // go up to 0.13 and not to the even 0.12.
  const Case cases[] = {{"0.0", 3.14159f, "3.1"}, {"0", 3.14159f, "3"}, {"0.0", 12, "12.0"}, {"0.00", 0.125f, "0.13"}};
  for (const Case& c : cases) {
    UiScene ui;
    Slider& slider = ui.object("cameraFov").addComponent<Slider>();
    slider.setRange(0, 100);
    SceneObject& o = ui.object("FovValue");
    Text& label = o.addComponent<Text>();
    ShowValueFromSlider& show = o.addComponent<ShowValueFromSlider>();
    show.slider = &slider;
    show.format = c.format;
    ui.build();
    // Set after the build, so the text has to arrive through the slider's change event.
    slider.setValue(c.value);
    EXPECT_EQ(label.text, c.text) << c.format << " " << c.value;
  }
}

TEST(ShowValueFromSlider, ShowsTheCurrentValueWhenEnabledAndStopsWhenDisabled) {
  UiScene ui;
  Slider& slider = ui.object("Slider").addComponent<Slider>();
  slider.setRange(0, 100);
  // Set before the build, so the label can only get 42 from the enable step. The expected "42.0"
  // also fixes the default format at one decimal.
  slider.setValue(42);
  SceneObject& o = ui.object("Value");
  Text& label = o.addComponent<Text>();
  ShowValueFromSlider& show = o.addComponent<ShowValueFromSlider>();
  show.slider = &slider;
  ui.build();
  EXPECT_EQ(label.text, "42.0");
  show.setEnabled(false);
  EXPECT_TRUE(slider.onValueChanged.empty());
  // Changed while the label is disabled: the old text must stay until enabling reads the slider
  // afresh.
  slider.setValue(7);
  EXPECT_EQ(label.text, "42.0");
  show.setEnabled(true);
  EXPECT_EQ(label.text, "7.0");
}

TEST(ShowValueFromSlider, WithoutASliderShowsZeroOnceWhenEnabled) {
  UiScene ui;
  SceneObject& o = ui.object("Value");
  Text& label = o.addComponent<Text>();
  // A marker text, so that "0.0" is known to have been written and not left over.
  label.text = "?";
  o.addComponent<ShowValueFromSlider>();
  ui.build();
  EXPECT_EQ(label.text, "0.0");
}

// Only a Text on the component's own object counts. A change of the slider must neither fail nor
// reach the child's label.
TEST(ShowValueFromSlider, WithoutALabelOnItsObjectNothingIsShown) {
  UiScene ui;
  Slider& slider = ui.object("Slider").addComponent<Slider>();
  SceneObject& o = ui.object("Value");
  Text& elsewhere = ui.object("Child", &o).addComponent<Text>();  // not on its own object
  o.addComponent<ShowValueFromSlider>().slider = &slider;
  ui.build();
  slider.setValue(0.5f);
  EXPECT_EQ(elsewhere.text, "");
}

namespace {

using AddHider = std::function<void(SceneObject&)>;
// Both behaviours keep the same contract, so each test below runs over both, and the name in the
// failure message tells them apart.
const std::pair<const char*, AddHider> kHiders[] = {
    {"CloseOnStart", [](SceneObject& o) { o.addComponent<CloseOnStart>(); }},
    {"HideOnStart", [](SceneObject& o) { o.addComponent<HideOnStart>(); }},
};

}  // namespace

TEST(HideAtStart, AnObjectThatStartsActiveIsHiddenInTheFirstFrame) {
  for (auto& [name, add] : kHiders) {
    UiScene ui;
    SceneObject& panel = ui.object("quickStart");
    add(panel);
    ui.build();
    // Building enables the component but must not hide the panel yet; that is left to the start in
    // the first frame.
    EXPECT_TRUE(panel.activeSelf()) << name;
    ui.frame();
    EXPECT_FALSE(panel.activeSelf()) << name;
  }
}

TEST(HideAtStart, AnObjectThatStartsInactiveIsHiddenAfterItsFirstActivationOnly) {
  for (auto& [name, add] : kHiders) {
    UiScene ui;
    SceneObject& panel = ui.object("helpDialog");
    add(panel);
    panel.setActive(false);
    ui.build();
    // A frame spent inactive must not use up the start, which waits for the first activation.
    ui.frame();
    panel.setActive(true);
    ui.frame();
    EXPECT_FALSE(panel.activeSelf()) << name << ": the first frame after the first activation";
    panel.setActive(true);
    ui.frame();
    // Two frames, so that a late second hiding would be caught as well.
    ui.frame();
    EXPECT_TRUE(panel.activeSelf()) << name << ": later activations keep it shown";
  }
}
