// The bus contract from the widgets' side: VehicleChannel belongs to the simulation, and no
// instrument or control of the kit ever writes it, whatever the driver does.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "tests/vehicle_ui/instruments/KitTestVehicle.h"
#include "vehicle_ui/controls/AidsPanel.h"
#include "vehicle_ui/controls/HoverHandler.h"
#include "vehicle_ui/controls/MultiToggle.h"
#include "vehicle_ui/instruments/Dashboard.h"
#include "vehicle_ui/instruments/Gauge.h"
#include "vehicle_ui/instruments/InputMonitor.h"
#include "vehicle_ui/instruments/ShiftIndicator.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

using kit_test::Bus;
using kit_test::SteppedVehicle;

// Puts the kit's widgets on one vehicle in one scene, marks each item of VehicleChannel, then runs
// 40 frames of driver input, pointer presses and enable changes. The channel must come out equal
// to the copy taken before, while SettingsChannel must show that the presses had an effect.
TEST(KitWidgets, NeverWriteVehicleChannel) {
  test::TestRuntime rt;
  Scene& s = rt.scene();
  s.beginBatch();
  SceneObject& canvas = kit_test::makeCanvas(s);
  auto& vehicle = s.createObject("Vehicle").addComponent<SteppedVehicle>();
  auto& controller = vehicle.object().addComponent<SimVehicleController>();

  SceneObject& dashObject = s.createObject("Dashboard", &canvas);
  auto& dash = dashObject.addComponent<Dashboard>();
  dash.vehicle = &vehicle;
  dash.gearLabel = &s.createObject("gearLabel", &dashObject).addComponent<Text>();
  dash.speedMphLabel = &s.createObject("speedMphLabel", &dashObject).addComponent<Text>();
  dash.warningSignal = &s.createObject("warningSignal", &dashObject);
  dash.speedNeedle.needle = &s.createObject("speedNeedle", &dashObject);

  auto& monitor = s.createObject("InputMonitor", &canvas).addComponent<InputMonitor>();
  monitor.vehicle = &vehicle;
  monitor.throttleBar = &s.createObject("throttleBar", &monitor.object()).addComponent<Image>();
  monitor.aidedSteerLeftBar = &s.createObject("aidedSteerLeftBar", &monitor.object()).addComponent<Image>();

  auto& shift = s.createObject("ShiftIndicator", &canvas).addComponent<ShiftIndicator>();
  shift.vehicleController = &controller;
  shift.text = &s.createObject("text", &shift.object()).addComponent<Text>();

  SceneObject& gaugeObject = s.createObject("Gauge", &canvas);
  gaugeObject.addComponent<RectTransform>().place({0, 0}, {600, 300}, {200, 200});
  auto& gauge = gaugeObject.addComponent<Gauge>();
  gauge.mainMark = &s.createObject("MainMark", &gaugeObject).addComponent<Image>();

  SceneObject& panelObject = s.createObject("AidsPanel", &canvas);
  auto& panel = panelObject.addComponent<AidsPanel>();
  panel.vehicle = &vehicle;
  std::array<MultiToggle*, 5> toggles{};
  for (int i = 0; i < 5; ++i) {
    SceneObject& o = s.createObject("toggle" + std::to_string(i), &panelObject);
    o.addComponent<RectTransform>().place({0, 0}, {100.0f * i, 100}, {80, 50});
    o.addComponent<Image>();
    toggles[i] = &o.addComponent<MultiToggle>();
    toggles[i]->hint = "hint";
    // The hint label is the shift indicator's own text, and the hover handler below likewise
    // shares the dashboard's warning signal. Widgets thus write to the same objects during the
    // run, and none of that may log a failure.
    toggles[i]->hintText = shift.text;
  }
  panel.absToggle = toggles[0];
  panel.escToggle = toggles[1];
  panel.tcsToggle = toggles[2];
  panel.asrToggle = toggles[3];
  panel.steeringToggle = toggles[4];
  auto& hover = toggles[0]->object().addComponent<HoverHandler>();
  hover.showOnHover = dash.warningSignal;
  s.endBatch();

  // What the simulation published, with every item distinct so any write shows.
  auto published = vehicle.bus().channel(Bus::kVehicleChannel);
  // Item 0 becomes 7, item 1 becomes 1007, item 2 becomes 2007, so even a value copied from one
  // item to another would show.
  for (size_t i = 0; i < published.size(); ++i) published[i] = static_cast<int32_t>(1000 * i + 7);
  // A vector of its own, so later writes to the channel cannot change what the end of the test
  // compares with.
  const std::vector<int32_t> before = vehicle.vehicleChannel();

  gauge.Regenerate();
  for (int frame = 0; frame < 40; ++frame) {
    // Over the run steering goes from -10000 to 9500, the key cycles through -1, 0 and 1, and the
    // shift ratio climbs from -1.5 to 2.4, through zero and past 1.
    vehicle.input(Bus::kSteering) = -10000 + 500 * frame;
    vehicle.input(Bus::kIgnitionKey) = frame % 3 - 1;
    controller.setOptimalGearShiftRatio(-1.5f + 0.1f * frame);
    int aid = frame % 5;
    // Toggle i covers x from 100 * i to 100 * i + 80 and y from 100 to 150, so this is a point
    // inside the toggle whose turn it is.
    Vec2 at{100.0f * aid + 40, 120};
    // Four frames make a round: button 0 down, button 1 down, button 0 up, button 1 up. The target
    // moves on each frame, so a press on toggle 0 in frame 0 is released over toggle 2 in frame 2.
    // Presses fall on all five toggles within the first 20 frames.
    rt.input().queueMouseButton(frame % 2, frame % 4 < 2, at);
    rt.input().queueMouseMove(at);
    if (frame == 20) {
      panel.setEscAvailable(false);
      panel.ToggleSteeringAidEnabled();
      dash.setEnabled(false);
      dash.setEnabled(true);
    }
    // Frames alternate between 21 and 13 ms so that the widgets do not see one constant frame
    // time.
    rt.frame(frame % 2 ? 0.013f : 0.021f);
    vehicle.integrate();
  }
  EXPECT_EQ(vehicle.vehicleChannel(), before);
  // Guards the comparison above: widgets that ignored the input would leave VehicleChannel
  // unchanged too.
  EXPECT_NE(vehicle.setting(Bus::kAbsOverride) + vehicle.setting(Bus::kEscOverride), 0)
      << "the driver's presses did reach the bus, in SettingsChannel";
  EXPECT_FALSE(rt.log().contains("failed", LogLevel::Error));
}

}  // namespace
}  // namespace g51
