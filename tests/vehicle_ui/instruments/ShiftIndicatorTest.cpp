// The gear change hint for the controller's signed shift ratio.
#include "vehicle_ui/instruments/ShiftIndicator.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "platform/vehicle_sim/Palette.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

// The batch stays open until the controller, the label and the default colour are all assigned, so
// the component is fully wired when it closes.
struct ShiftIndicatorFixture : ::testing::Test {
  test::TestRuntime rt;
  SimVehicleController* controller = nullptr;
  ShiftIndicator* indicator = nullptr;
  Text* label = nullptr;
  void SetUp() override {
    Scene& s = rt.scene();
    s.beginBatch();
    controller = &s.createObject("Vehicle").addComponent<SimVehicleController>();
    SceneObject& o = s.createObject("ShiftIndicator");
    indicator = &o.addComponent<ShiftIndicator>();
    label = &s.createObject("text", &o).addComponent<Text>();
    indicator->vehicleController = controller;
    indicator->text = label;
    indicator->defaultColor = Color::hex("#C0C0C0");
    s.endBatch();
  }
  // The label changes only when a frame runs, so a test that sets a ratio must step before it
  // reads the text or the colour.
  void show(float ratio) {
    controller->setOptimalGearShiftRatio(ratio);
    rt.frame(0.02f);
  }
};

// The palette colours are checked only by their dominant channel, so a shade can be tuned without
// touching this test.
TEST(ShiftIndicatorDefaults, AreTheDocumentedOnes) {
  ShiftIndicator s;
  EXPECT_FLOAT_EQ(s.upshiftMinThreshold, 0.7f);
  EXPECT_FLOAT_EQ(s.downshiftMinThreshold, 1.0f);
  EXPECT_EQ(s.defaultColor, Color::white());
  EXPECT_GT(Palette::accentGreen.g, Palette::accentGreen.r);
  EXPECT_GT(Palette::accentRed.r, Palette::accentRed.g);
}

// The sign picks the direction and the text shows the magnitude. From 0.7 the ratio appears in the
// default colour and from 1.0 in green; a downshift appears from -1.0, in red and without its
// sign. Both thresholds are inclusive. The colour follows the unrounded ratio: 0.999 reads "1.00"
// but is still grey.
TEST_F(ShiftIndicatorFixture, TextAndColourFollowTheRatio) {
  const Color grey = Color::hex("#C0C0C0");
  struct Case { float ratio; const char* text; Color color; };
  const Case cases[] = {{0.7f, "0.70", grey},  {0.69f, "", grey},   {0.999f, "1.00", grey},
                        {1.0f, "1.00", Palette::accentGreen},       {1.5f, "1.50", Palette::accentGreen},
                        {2.0f, "2.00", Palette::accentGreen},       {0.0f, "", grey},
                        {-0.99f, "", grey}, {-1.0f, "1.00", Palette::accentRed},
                        {-1.234f, "1.23", Palette::accentRed},      {-0.5f, "", grey}};
  for (const Case& c : cases) {
    // Black is none of the expected colours, so a case passes only if the frame writes the colour,
    // even where the text is empty.
    label->color = Color::black();
    show(c.ratio);
    EXPECT_EQ(label->text, c.text) << c.ratio;
    EXPECT_EQ(label->color, c.color) << c.ratio;
  }
}

TEST_F(ShiftIndicatorFixture, ThresholdsComeFromTheFields) {
  indicator->upshiftMinThreshold = 0.9f;
  indicator->downshiftMinThreshold = 0.5f;
  show(0.8f);
  EXPECT_EQ(label->text, "");
  show(-0.5f);
  EXPECT_EQ(label->text, "0.50");
  EXPECT_EQ(label->color, Palette::accentRed);
}

TEST_F(ShiftIndicatorFixture, WithoutControllerOrLabelTheLabelKeepsWhatItShowed) {
  show(1.2f);
  ASSERT_EQ(label->text, "1.20");
  indicator->vehicleController = nullptr;
  // With both references set, a ratio of 0 empties the text, so an unchanged "1.20" shows that the
  // indicator skipped the label.
  show(0);
  EXPECT_EQ(label->text, "1.20");
  EXPECT_EQ(label->color, Palette::accentGreen);
  indicator->vehicleController = controller;
  indicator->text = nullptr;
  show(0);
  EXPECT_EQ(label->text, "1.20");
  EXPECT_FALSE(rt.log().contains("failed", LogLevel::Error));
}

}  // namespace
}  // namespace g51
