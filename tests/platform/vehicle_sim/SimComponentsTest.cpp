// The simulation's components in a scene: the vehicle stepping in the physics step and
// moving its object, its controller, reset, telemetry display and keyboard input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/math/Quat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle_sim/SimKeyboardInput.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "platform/vehicle_sim/SimVehicleReset.h"
#include "platform/vehicle_sim/TelemetryDisplay.h"
#include "tests/platform/vehicle_sim/SimTestDriver.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

using Bus = VehicleStateBus;
// Equals the 20 ms step that the tests expect: after one frame the vehicle's clock reads 0.02 s,
// after two 0.04 s.
constexpr float kFrame = 0.02f;  // one physics step per frame

// The constructor opens a batch and leaves it open, so a test can still add components and set
// their fields before anything starts. Each test must call build() to close the batch before it
// runs frames.
struct VehicleScene {
  test::TestRuntime rt;
  SceneObject* car = nullptr;
  SimVehicle* vehicle = nullptr;

  explicit VehicleScene(SimVehicleSettings settings = test::runningAutomatic()) {
    rt.scene().beginBatch();
    car = &rt.scene().createObject("Car");
    car->setPosition({3, 0.5f, -2});
    // The axis matters to the tests below: progress along the heading shows up in x alone, while z
    // and y should hardly change.
    car->setEulerAngles({0, 90, 0});  // facing +x
    vehicle = &car->addComponent<SimVehicle>(settings);
  }
  void build() { rt.scene().endBatch(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(kFrame);
  }
  // The added half turns the cast's truncation into rounding to the nearest frame, since 0.02f is
  // not exact in binary: 0.5 s gives 25 frames and 4 s gives 200.
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  // Writes the driver's item straight to the bus, bypassing any input component. Nothing reacts
  // until a later frame steps the vehicle.
  void input(int item, int32_t v) { vehicle->bus().write(Bus::kInputChannel, item, v); }
  int32_t state(int item) const { return vehicle->bus().read(Bus::kVehicleChannel, item); }
};

TEST(SimVehicleComponent, StartsFromItsObjectAndDrivesItAlong) {
  VehicleScene s;
  s.build();
  // Closing the batch is not enough to initialize the vehicle; that takes the first frame. Until
  // then the model's pose must not be taken for the object's.
  EXPECT_FALSE(s.vehicle->initialized());
  s.frames(1);
  ASSERT_TRUE(s.vehicle->initialized());
  // The object's 90 degrees of yaw arrive in the model as radians, about 1.571.
  EXPECT_NEAR(s.vehicle->model().pose().heading, std::numbers::pi / 2, 1e-5);
  EXPECT_EQ(s.state(Bus::kEngineRunning), 1);
  EXPECT_NEAR(s.vehicle->simulationTime(), kFrame, 1e-6);

  s.input(Bus::kGearModeRequest, Bus::kGearModeD);
  s.input(Bus::kThrottle, 6000);
  s.seconds(4);
  const Vec3 p = s.car->position();
  // The car started at x = 3, so this asks for more than 5 m of travel in the 4 s.
  EXPECT_GT(p.x, 3 + 5) << "moved along its heading, +x";
  EXPECT_NEAR(p.z, -2, 0.2);
  EXPECT_NEAR(p.y, 0.5, 1e-5) << "stays at the height it started on";
  const Vec3 f = s.car->forward();
  EXPECT_NEAR(f.x, 1, 1e-3);
  EXPECT_NEAR(s.vehicle->model().pose().x, p.x, 1e-4);
  EXPECT_NEAR(s.vehicle->simulationTime(), s.vehicle->model().time(), 1e-12);
  EXPECT_TRUE(s.vehicle->vehicleChannelAsPublished());
  // Speed is published in thousandths of a m/s, so after four seconds under throttle the written 1
  // differs from what the vehicle last put there.
  s.vehicle->bus().write(Bus::kVehicleChannel, Bus::kSpeed, 1);
  EXPECT_FALSE(s.vehicle->vehicleChannelAsPublished()) << "a foreign write is caught";
}

TEST(SimVehicleComponent, RaisesTheStepEventPerIntegrationStepAndLogsAFaultyHandler) {
  VehicleScene s;
  s.build();
  // One frame runs before the handlers are added, so the vehicle is already initialized and the
  // calls counted below belong to exactly one physics step.
  s.frames(1);
  int calls = 0;
  std::vector<double> seen;
  s.vehicle->beforeIntegrationStep().add([&] {
    ++calls;
    seen.push_back(s.vehicle->simulationTime());
  });
  // Added after the counting handler and throws on each call. The count below shows that neither
  // the later integration steps nor the first handler's calls are lost to the exception.
  s.vehicle->beforeIntegrationStep().add([] { throw std::out_of_range("item 99 of channel 1"); });
  s.frames(1);
  // One 0.02 s physics step is split into integration steps; with a step of 0.002 s, for example,
  // that would be 10. lround absorbs the inexact float quotient, which plain truncation could turn
  // into one too few.
  const int perStep = static_cast<int>(std::lround(kFrame / s.vehicle->model().settings().integrationStep));
  EXPECT_EQ(calls, perStep);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_GT(seen[1], seen[0]) << "the clock moves between integration steps";
  // The log entry must name the object in quotes as well as carry the exception's text, so that a
  // faulty handler can be traced to its car.
  EXPECT_TRUE(s.rt.log().contains("\"Car\"", LogLevel::Error));
  EXPECT_TRUE(s.rt.log().contains("item 99"));
  EXPECT_NEAR(s.vehicle->simulationTime(), 2 * kFrame, 1e-6) << "the step still completed";
}

TEST(SimVehicleComponent, PausedOrDisabledItStandsStill) {
  VehicleScene s;
  s.build();
  s.input(Bus::kGearModeRequest, Bus::kGearModeD);
  s.input(Bus::kThrottle, 10000);
  s.seconds(2);
  // Full throttle stays on the bus during the pause and the disabling, so only those two states
  // can be what holds the car still.
  s.vehicle->setPaused(true);
  const double t = s.vehicle->simulationTime();
  const Vec3 p = s.car->position();
  s.seconds(1);
  // Compared exactly, not within a tolerance: not even one integration step may run during the
  // pause.
  EXPECT_EQ(s.vehicle->simulationTime(), t);
  EXPECT_EQ(s.car->position().x, p.x);
  s.vehicle->setPaused(false);
  // The pause is lifted first, so that in the next second the disabled state alone has to stop the
  // clock.
  s.vehicle->setEnabled(false);
  s.seconds(1);
  EXPECT_EQ(s.vehicle->simulationTime(), t);
  s.vehicle->setEnabled(true);
  s.seconds(0.5);
  EXPECT_GT(s.vehicle->simulationTime(), t);
  EXPECT_GT(s.car->position().x, p.x);
}

TEST(SimVehicleController, ItsSettingsDriveTheModelAndItGetsTheShiftAdvice) {
  VehicleScene s(test::runningAutomatic());
  auto& c = s.car->addComponent<SimVehicleController>();
  // These fields contradict the automatic box and torque converter the vehicle was built with. The
  // checks after the first frame show that the controller's values win.
  c.gearboxType = SimVehicleController::kGearboxManual;
  c.clutchType = SimVehicleController::kClutchFrictionDisc;
  c.engineCanStall = false;
  s.build();
  s.frames(1);
  EXPECT_EQ(s.vehicle->model().gearboxType(), GearboxType::Manual);
  EXPECT_EQ(s.vehicle->model().clutchType(), ClutchType::FrictionDisc);
  EXPECT_FALSE(s.vehicle->model().engineCanStall());
  EXPECT_EQ(s.state(Bus::kEngagedGearMode), Bus::kGearModeM);

  s.input(SimVehicleModel::kGearShiftRequest, 1);
  s.input(Bus::kThrottle, 10000);
  s.seconds(3);
  EXPECT_GE(c.optimalGearShiftRatio(), 1.0f) << "first gear near the limiter: shift up";
  EXPECT_FLOAT_EQ(c.optimalGearShiftRatio(),
                  static_cast<float>(s.vehicle->model().optimalGearShiftRatio()));

  // The setup dialog's writes, including a code the model does not know.
  c.gearboxType = SimVehicleController::kGearboxAutomatic;
  // Written in the same frame as a valid gearbox code. The bad clutch code must leave the friction
  // disc in place without keeping the gearbox change from going through.
  c.clutchType = 7;
  s.frames(1);
  EXPECT_EQ(s.vehicle->model().gearboxType(), GearboxType::Automatic);
  EXPECT_EQ(s.vehicle->model().clutchType(), ClutchType::FrictionDisc) << "unknown code ignored";
  // Together with the next check this keeps the published disengagement within 0 to 1000.
  EXPECT_LT(s.state(Bus::kClutchDisengagement), 1001);
  EXPECT_GE(s.state(Bus::kClutchDisengagement), 0);
}

TEST(SimVehicleReset, LiftsAndRightsTheCarWhichThenSettles) {
  VehicleScene s;
  auto& reset = s.car->addComponent<SimVehicleReset>();
  reset.heightIncrement = 2.0f;
  s.build();
  s.input(Bus::kGearModeRequest, Bus::kGearModeD);
  s.input(Bus::kThrottle, 10000);
  s.seconds(3);
  // Only pitch and roll are disturbed. The yaw is read back from the object on the next line,
  // because converting to a rotation and back need not return the same number.
  s.car->setEulerAngles({20, s.car->eulerAngles().y, 10});  // knocked over
  const float yaw = s.car->eulerAngles().y;
  const Vec3 before = s.car->position();
  // No frame runs between this call and the checks up to the velocity, so the reset has to act on
  // object and model at once.
  reset.resetVehicle();
  EXPECT_NEAR(s.car->position().y, before.y + 2.0f, 1e-5) << "lifted before it returns";
  const Vec3 e = s.car->eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  EXPECT_NEAR(e.y, yaw, 1e-2);
  EXPECT_EQ(s.vehicle->model().velocity().x, 0);

  s.input(Bus::kThrottle, 0);
  s.seconds(2);
  // 0.5 is the height VehicleScene placed the car at. The reset raised it by 2 m, so it has to
  // come down again by itself within the two seconds.
  EXPECT_NEAR(s.car->position().y, 0.5, 1e-5) << "back on its wheels";
}

TEST(TelemetryDisplay, ShowsLiveFiguresOnlyWhileShowDataIsOn) {
  VehicleScene s;
  SceneObject& panel = s.rt.scene().createObject("Backdrop");
  Image& backdrop = panel.addComponent<Image>();
  SceneObject& label = s.rt.scene().createObject("Telemetry");
  Text& text = label.addComponent<Text>();
  // The display sits on the car and not on the label or the panel, so it keeps running while both
  // are inactive and can switch them on again.
  auto& display = s.car->addComponent<TelemetryDisplay>();
  display.text = &text;
  display.backdrop = &backdrop;
  s.build();
  s.input(Bus::kGearModeRequest, Bus::kGearModeD);
  s.input(Bus::kThrottle, 10000);
  s.seconds(2);
  // showData has not been touched yet, so this also fixes its default as off, even with a car
  // under way.
  EXPECT_FALSE(label.activeSelf());
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(display.vehicle, s.vehicle) << "found on its own object";

  display.showData = true;
  s.frames(1);
  EXPECT_TRUE(label.activeSelf());
  EXPECT_TRUE(panel.activeSelf()) << "the backdrop comes with the figures";
  EXPECT_NE(text.text.find("km/h"), std::string::npos) << text.text;
  EXPECT_NE(text.text.find("running"), std::string::npos) << text.text;
  char speed[32];
  // Builds the expected text with a width of six and one decimal, so 12 m/s reads "  43.2 km/h".
  // The model is read after the frame, so the display must have refreshed after that frame's step,
  // not before it.
  std::snprintf(speed, sizeof speed, "%6.1f km/h", s.vehicle->model().forwardSpeed() * 3.6);
  EXPECT_NE(text.text.find(speed), std::string::npos) << text.text;

  display.showData = false;
  s.frames(1);
  EXPECT_FALSE(label.activeSelf());
  EXPECT_FALSE(panel.activeSelf());

  // Without a backdrop the label alone comes and goes.
  display.backdrop = nullptr;
  // The panel was left inactive above and the display no longer refers to it, so it has to stay
  // that way while the label returns.
  display.showData = true;
  s.frames(1);
  EXPECT_TRUE(label.activeSelf());
  EXPECT_FALSE(panel.activeSelf());
}

TEST(SimKeyboardInput, KeysWriteTheDriverItemsWhileEnabled) {
  SimVehicleSettings settings = test::runningManual(false);
  VehicleScene s(settings);
  auto& keys = s.car->addComponent<SimKeyboardInput>();
  s.build();
  Input& in = s.rt.input();
  const auto item = [&](int i) { return s.vehicle->bus().read(Bus::kInputChannel, i); };

  in.queueKeyDown(Key::Up);
  in.queueKeyDown('a');
  in.queueKeyDown(Key::Space);
  in.queueKeyDown('c');
  // Half a second is time enough for the ramps to reach full scale, which is 10000, with steering
  // to the left negative.
  s.seconds(0.5);
  EXPECT_EQ(item(Bus::kThrottle), 10000);
  EXPECT_EQ(item(Bus::kSteering), -10000);
  EXPECT_EQ(item(Bus::kHandbrake), 10000);
  EXPECT_EQ(item(Bus::kClutch), 10000);
  EXPECT_EQ(item(Bus::kBrake), 0);

  in.queueKeyUp(Key::Up);
  in.queueKeyUp('a');
  in.queueKeyDown('s');
  // A single frame after the release catches the throttle part of the way down; the half second
  // that follows lets it reach zero.
  s.frames(1);
  EXPECT_GT(item(Bus::kThrottle), 0) << "pedals ramp out";
  EXPECT_LT(item(Bus::kThrottle), 10000);
  s.seconds(0.5);
  EXPECT_EQ(item(Bus::kThrottle), 0);
  EXPECT_EQ(item(Bus::kSteering), 0);
  EXPECT_EQ(item(Bus::kBrake), 10000);

  // R steps the retarder and wraps after the top level; E steps the gearbox up.
  for (int i = 0; i < 2; ++i) {
    // Press and release each get a frame of their own, so the two rounds count as two separate
    // presses.
    in.queueKeyDown('r');
    s.frames(1);
    in.queueKeyUp('r');
    s.frames(1);
  }
  EXPECT_EQ(item(Bus::kRetarder), 2);
  EXPECT_EQ(keys.retarder(), 2);
  // C has been held since the first block, so the clutch is still down for this shift. The half
  // second after the release gives the gearbox time to engage first.
  in.queueKeyDown('e');
  s.frames(1);
  in.queueKeyUp('e');
  s.seconds(0.5);
  EXPECT_EQ(s.state(Bus::kEngagedGear), 1);

  // S, Space and C are still held here. No frame runs before the checks, so disabling itself has
  // to write the zeros.
  keys.setEnabled(false);
  for (int i : {Bus::kSteering, Bus::kThrottle, Bus::kBrake, Bus::kHandbrake, Bus::kClutch})
    EXPECT_EQ(item(i), 0) << "released on disable, item " << i;
  EXPECT_EQ(item(Bus::kRetarder), 2) << "the retarder lever stays where it was set";
  s.frames(5);
  EXPECT_EQ(item(Bus::kBrake), 0) << "disabled: the held key writes nothing";
  // Coming back must not start the retarder from zero: both the bus item and the component's own
  // level have to keep the 2.
  keys.setEnabled(true);
  s.frames(2);
  EXPECT_EQ(item(Bus::kRetarder), 2) << "and it is still there when the input comes back";
  EXPECT_EQ(keys.retarder(), 2);
}

TEST(SimKeyboardInput, AGameControllerDrivesAsFarAsItsSticksArePushed) {
  SimVehicleSettings settings = test::runningManual(false);
  VehicleScene s(settings);
  auto& keys = s.car->addComponent<SimKeyboardInput>();
  s.build();
  Input& in = s.rt.input();
  const auto item = [&](int i) { return s.vehicle->bus().read(Bus::kInputChannel, i); };

  GamepadState pad;
  pad.connected = true;
  pad.axes[GamepadState::LeftX] = 0.1f;  // inside the dead zone
  // Triggers scale straight to the bus range of 0 to 10000, so 0.5 becomes 5000.
  pad.axes[GamepadState::RightTrigger] = 0.5f;
  pad.buttons[GamepadState::A] = true;
  in.setGamepad(pad);
  s.seconds(0.5);
  EXPECT_EQ(item(Bus::kSteering), 0);
  EXPECT_EQ(item(Bus::kThrottle), 5000) << "half the trigger, half the throttle";
  EXPECT_EQ(item(Bus::kHandbrake), 10000);
  EXPECT_EQ(item(Bus::kBrake), 0);

  pad.axes[GamepadState::LeftX] = -1;
  // Converting NaN to an integer is undefined in C++, so it has to be caught before the value
  // reaches the bus; the expected brake is 0.
  pad.axes[GamepadState::LeftTrigger] = std::numeric_limits<float>::quiet_NaN();  // broken reading
  pad.buttons[GamepadState::A] = false;
  in.setGamepad(pad);
  s.seconds(0.5);
  EXPECT_EQ(item(Bus::kSteering), -10000);
  EXPECT_EQ(item(Bus::kBrake), 0);
  EXPECT_EQ(item(Bus::kHandbrake), 0);

  // The right shoulder steps the gearbox up once per press, however long it is held.
  pad.axes[GamepadState::RightTrigger] = 0;
  // Held for 25 frames, yet the gear may rise only by one: the press counts, not the state.
  pad.buttons[GamepadState::RightShoulder] = true;
  in.setGamepad(pad);
  s.seconds(0.5);
  EXPECT_EQ(s.state(Bus::kEngagedGear), 1);

  // Turned off, the controller is ignored: the steering returns to the centre.
  keys.useGamepad = false;
  s.seconds(0.5);
  EXPECT_EQ(item(Bus::kSteering), 0);
  EXPECT_EQ(s.state(Bus::kEngagedGear), 1);
}

}  // namespace
}  // namespace g51
