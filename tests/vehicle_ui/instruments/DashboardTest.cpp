// The instrument cluster against a bus written by hand: needles, lamps, labels, blinking,
// pausing and the idle cluster.
#include "vehicle_ui/instruments/Dashboard.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "platform/ui/Text.h"
#include "vehicle_ui/instruments/GearLabelText.h"
#include "tests/vehicle_ui/instruments/KitTestVehicle.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

using kit_test::Bus;
using kit_test::SteppedVehicle;
using kit_test::zRotation;

// Lamp order as the fixture builds them (the dashboard's field order).
enum Lamp { Stalled, Handbrake, Warning, Retarder, AxleDiff, CenterDiff, FullDiff, SingleAxle, SingleAxleDiff, kLamps };
// Indexed by Lamp, so the order of the strings must follow the enum. Each name is used twice:
// build() gives it to the lamp's scene object, and failing expectations print it to tell which
// lamp was wrong.
const char* const kLampNames[kLamps] = {"stalledSignal", "handbrakeSignal", "warningSignal",
                                        "retarderSignal", "axleDiffLockSignal", "centerDiffLockSignal",
                                        "fullDiffLockSignal", "singleAxleDriveSignal",
                                        "singleAxleDiffLockSignal"};

// Holds one runtime with an optional vehicle and a dashboard whose lamps, labels and needle
// graphics are plain scene objects. The pointers stay null until a test calls build(), so that
// call has to come first. Tests then write values to the vehicle's bus, run frames and read the
// scene objects back.
struct DashboardFixture : ::testing::Test {
  test::TestRuntime rt;
  SteppedVehicle* vehicle = nullptr;
  Dashboard* dash = nullptr;
  std::array<SceneObject*, kLamps> lamps{};
  Text* gear = nullptr;
  Text* mph = nullptr;
  SceneObject* speedNeedle = nullptr;
  SceneObject* rpmNeedle = nullptr;

  // `underVehicle`: the dashboard hangs below the vehicle and is left to find it itself.
  void build(bool withVehicle = true, bool underVehicle = false) {
    Scene& s = rt.scene();
    // Components are added first and their fields filled in afterwards. Doing both inside one
    // batch means that the vehicle, lamps and labels are in place by the time the dashboard is
    // enabled at endBatch().
    s.beginBatch();
    SceneObject* vehicleObject = nullptr;
    if (withVehicle) {
      vehicleObject = &s.createObject("Vehicle");
      vehicle = &vehicleObject->addComponent<SteppedVehicle>();
      // With the key off the stalled and handbrake lamps stay dark whatever the bus says, so the
      // default vehicle starts with the ignition on.
      vehicle->input(Bus::kIgnitionKey) = Bus::kIgnitionOn;
    }
    SceneObject& d = s.createObject("Dashboard", underVehicle ? vehicleObject : nullptr);
    dash = &d.addComponent<Dashboard>();
    // In the underVehicle case the field is left unset on purpose, because a vehicle assigned here
    // would hide whether the dashboard's own search through its parents works.
    if (withVehicle && !underVehicle) dash->vehicle = vehicle;
    for (int i = 0; i < kLamps; ++i) lamps[i] = &s.createObject(kLampNames[i], &d);
    dash->stalledSignal = lamps[Stalled];
    dash->handbrakeSignal = lamps[Handbrake];
    dash->warningSignal = lamps[Warning];
    dash->retarderSignal = lamps[Retarder];
    dash->axleDiffLockSignal = lamps[AxleDiff];
    dash->centerDiffLockSignal = lamps[CenterDiff];
    dash->fullDiffLockSignal = lamps[FullDiff];
    dash->singleAxleDriveSignal = lamps[SingleAxle];
    dash->singleAxleDiffLockSignal = lamps[SingleAxleDiff];
    gear = &s.createObject("gearLabel", &d).addComponent<Text>();
    mph = &s.createObject("speedMphLabel", &d).addComponent<Text>();
    dash->gearLabel = gear;
    dash->speedMphLabel = mph;
    speedNeedle = &s.createObject("speedNeedle", &d);
    rpmNeedle = &s.createObject("rpmNeedle", &d);
    dash->speedNeedle.needle = speedNeedle;
    dash->rpmNeedle.needle = rpmNeedle;
    // The rev needle needs its own range, while its angles stay at the defaults of 135 to -135
    // degrees. 4000 rpm is then half of the sweep and points to 0 degrees.
    dash->rpmNeedle.maxValue = 8000;
    s.endBatch();
  }
  // The default of 0.02 s is as long as one physics step, so each default frame brings one new
  // sample for the needles.
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) rt.frame(dt);
  }
  std::array<bool, kLamps> shown() const {
    std::array<bool, kLamps> out{};
    for (int i = 0; i < kLamps; ++i) out[i] = lamps[i]->activeSelf();
    return out;
  }
  // Tests that expect dark lamps light them first. Otherwise a lamp that nobody touched would pass
  // as one that was switched off.
  void showAllLamps() {
    for (auto* l : lamps) l->setActive(true);
  }
};

TEST(DashboardNeedle, MapsTheValueLinearlyAndUnlimited) {
  test::TestRuntime rt;
  SceneObject& o = rt.scene().createObject("needle");
  Dashboard::Needle n;
  n.needle = &o;
  struct Case { float value, angle; };
  // The default sweep goes from 135 degrees at 0 to -135 at 200, which is -1.35 degrees per unit:
  // 50 gives 135 - 67.5 = 67.5. The last two values lie off the scale and must go on at the same
  // rate instead of stopping at the ends: -20 gives 135 + 27 = 162, and 250 gives -202.5, which is
  // the same direction as 157.5.
  for (Case c : {Case{0, 135}, Case{100, 0}, Case{200, -135}, Case{50, 67.5f}, Case{250, -202.5f + 360},
                 Case{-20, 162}}) {
    n.SetValue(c.value);
    EXPECT_NEAR(zRotation(o), c.angle > 180 ? c.angle - 360 : c.angle, 1e-3) << "value " << c.value;
  }
  // Only the z axis may turn; a tilt around x or y would distort a flat needle.
  EXPECT_NEAR(o.localEulerAngles().x, 0, 1e-4);
  EXPECT_NEAR(o.localEulerAngles().y, 0, 1e-4);

  Dashboard::Needle rev;  // a rev counter with its own range and sweep
  rev.needle = &o;
  rev.maxValue = 8000;
  rev.angleAtMinValue = 90;
  rev.angleAtMaxValue = -90;
  // 6000 is three quarters of the way from 0 to 8000, so the needle has covered 135 of its 180
  // degrees: 90 - 135 = -45.
  rev.SetValue(6000);
  EXPECT_NEAR(zRotation(o), -45, 1e-3);

  Dashboard::Needle missing;  // no graphic: nothing to turn, nothing to fail
  missing.SetValue(100);
}

TEST_F(DashboardFixture, WithoutAVehicleTheClusterIdles) {
  build(false);
  showAllLamps();
  // Needles and labels start from values that the idle cluster never shows, so the expectations
  // below hold only if the dashboard writes the idle state itself within one frame.
  speedNeedle->setLocalEulerAngles({0, 0, 10});
  rpmNeedle->setLocalEulerAngles({0, 0, 10});
  gear->text = "3";
  mph->text = "99";
  frames(1);
  EXPECT_NEAR(zRotation(*speedNeedle), 135, 1e-3);
  EXPECT_NEAR(zRotation(*rpmNeedle), 135, 1e-3);
  for (int i = 0; i < kLamps; ++i) EXPECT_FALSE(lamps[i]->activeSelf()) << kLampNames[i];
  EXPECT_EQ(gear->text, "-");
  EXPECT_EQ(mph->text, "-");
}

TEST_F(DashboardFixture, FindsTheVehicleAmongItsParentsWhenEnabled) {
  build(true, true);
  EXPECT_EQ(dash->vehicle, vehicle);
  // The bus carries speed in thousandths of a metre per second, so 10000 is 10 m/s. That is 22.37
  // mph, shown as 22.
  vehicle->state(Bus::kSpeed) = 10000;
  // A needle or label reading needs more than one frame after a bus change, because the first step
  // still pairs the old sample with the new one. Three frames leave the new speed in both samples.
  frames(3);
  EXPECT_EQ(mph->text, "22\nmph");
}

TEST_F(DashboardFixture, ADisabledOrInactiveVehicleCountsAsAbsent) {
  build();
  vehicle->state(Bus::kEngagedGearMode) = Bus::kGearModeN;
  vehicle->state(Bus::kSpeed) = 10000;
  frames(3);
  // Shows that the cluster was live before the vehicle is switched off; without this the dashes
  // below would prove nothing.
  ASSERT_EQ(gear->text, "N");
  vehicle->setEnabled(false);
  frames(1);
  EXPECT_EQ(gear->text, "-");
  EXPECT_EQ(mph->text, "-");
  EXPECT_NEAR(zRotation(*speedNeedle), 135, 1e-3);
  vehicle->setEnabled(true);
  frames(3);
  EXPECT_EQ(gear->text, "N");
  // The second way for a vehicle to drop out: the component itself stays enabled, but its object
  // is inactive. The dashboard has to look at both conditions, and in either case it idles while
  // its vehicle field is still set.
  vehicle->object().setActive(false);
  frames(1);
  EXPECT_EQ(gear->text, "-");
}

TEST_F(DashboardFixture, NeedlesShowSpeedInKmhAndRevsInRpm) {
  build();
  vehicle->state(Bus::kSpeed) = 25000;     // 25 m/s = 90 km/h
  vehicle->state(Bus::kEngineRpm) = 4000000;  // 4000 rpm, the middle of 0..8000
  frames(3);
  // 90 km/h on a scale to 200 turns the needle by 270 x 0.45 = 121.5 degrees, from 135 to 13.5.
  // The bus carries both speed and revs in thousandths, but only the speed is also converted, from
  // m/s to km/h.
  EXPECT_NEAR(zRotation(*speedNeedle), 135 - 270 * 90.0f / 200, 1e-2);
  EXPECT_NEAR(zRotation(*rpmNeedle), 0, 1e-2);
  EXPECT_EQ(mph->text, "56\nmph");  // 25 x 2.237 = 55.9
}

TEST_F(DashboardFixture, NeedlesInterpolateBetweenTheLastTwoPhysicsSamples) {
  build();
  // Fills both samples with standstill, so that the next step is the only change between them.
  frames(2);
  vehicle->state(Bus::kSpeed) = 10000;
  frames(1);  // one step: samples 0 -> 10 m/s, the frame sits on the step (ratio 0)
  EXPECT_NEAR(zRotation(*speedNeedle), 135, 0.05);
  rt.frame(0.01f);  // half way into the next step: 5 m/s = 18 km/h
  EXPECT_NEAR(zRotation(*speedNeedle), 135 - 270 * 18.0f / 200, 0.05);
  // Brings the frame to 0.0199 s of the 0.02 s step, a ratio of 0.995: 9.95 m/s or about 35.8
  // km/h. It stops just short of the step, because reaching it would take a new sample and start
  // the ratio again at 0.
  rt.frame(0.0099f);
  EXPECT_NEAR(zRotation(*speedNeedle), 135 - 270 * 35.8f / 200, 0.1);
}

TEST_F(DashboardFixture, NegativeSpeedShowsAsZero) {
  build();
  // Needle itself has no lower limit: -8 m/s is -28.8 km/h and would turn it to almost 174
  // degrees. The dashboard must therefore cut the speed off at 0 before it reaches the needle and
  // the label.
  vehicle->state(Bus::kSpeed) = -8000;
  frames(3);
  EXPECT_NEAR(zRotation(*speedNeedle), 135, 1e-3);
  EXPECT_EQ(mph->text, "0\nmph");
}

TEST_F(DashboardFixture, IgnitionGatesTheStalledAndHandbrakeLampsOnly) {
  build();
  struct Case { int32_t key; bool ignitionOn; };
  // A negative key counts as off just like kIgnitionOff, and kIgnitionStart counts as on like
  // kIgnitionOn. All four lamp conditions are met in every pass, so the key alone decides what
  // differs.
  for (Case c : {Case{Bus::kIgnitionOff, false}, Case{-5, false}, Case{Bus::kIgnitionOn, true},
                 Case{Bus::kIgnitionStart, true}}) {
    vehicle->input(Bus::kIgnitionKey) = c.key;
    vehicle->state(Bus::kEngineStalled) = 1;
    vehicle->input(Bus::kHandbrake) = 10000;
    vehicle->input(Bus::kRetarder) = 2;
    vehicle->setting(Bus::kDifferentialLock) = 1;
    frames(1);
    EXPECT_EQ(lamps[Stalled]->activeSelf(), c.ignitionOn) << "key " << c.key;
    EXPECT_EQ(lamps[Handbrake]->activeSelf(), c.ignitionOn) << "key " << c.key;
    // The retarder and differential lamps follow their own bus items and are expected lit with the
    // key off as well.
    EXPECT_TRUE(lamps[Retarder]->activeSelf()) << "key " << c.key;
    EXPECT_TRUE(lamps[AxleDiff]->activeSelf()) << "key " << c.key;
  }
}

TEST_F(DashboardFixture, HandbrakeAndRetarderThresholds) {
  build();
  struct Case { int32_t handbrake, retarder; bool handbrakeLamp, retarderLamp; };
  // The handbrake lamp needs more than 1000 of the full 10000: exactly 1000 stays dark and 1001
  // lights it. The retarder lamp needs a value above 0, so -1 counts as released. The cases pair
  // the two inputs so that each lamp is seen lit while the other is dark.
  for (Case c : {Case{1000, 1, false, true}, Case{1001, 0, true, false}, Case{0, -1, false, false},
                 Case{10000, 3, true, true}}) {
    vehicle->input(Bus::kHandbrake) = c.handbrake;
    vehicle->input(Bus::kRetarder) = c.retarder;
    frames(1);
    EXPECT_EQ(lamps[Handbrake]->activeSelf(), c.handbrakeLamp) << c.handbrake;
    EXPECT_EQ(lamps[Retarder]->activeSelf(), c.retarderLamp) << c.retarder;
  }
  vehicle->state(Bus::kEngineStalled) = 0;
  frames(1);
  EXPECT_FALSE(lamps[Stalled]->activeSelf());
  vehicle->state(Bus::kEngineStalled) = -7;  // any non-zero flag
  frames(1);
  EXPECT_TRUE(lamps[Stalled]->activeSelf());
}

TEST_F(DashboardFixture, DifferentialLampsShowAtMostOneCombination) {
  build();
  struct Case { int32_t d, c; int lamp; };  // lamp -1: none shown
  // The first number is the differential lock, the second the driveline override. Two settings
  // that act together get one combined lamp instead of two: 1 with 1 lights only FullDiff, and 1
  // with 2 only SingleAxleDiff. A value without a meaning counts as unset and leaves the other in
  // force, so 2 with 1 gives CenterDiff, 1 with 5 gives AxleDiff, and 3 with 7 gives none.
  const Case cases[] = {{0, 0, -1}, {1, 0, AxleDiff}, {1, 1, FullDiff}, {1, 2, SingleAxleDiff},
                        {0, 1, CenterDiff}, {0, 2, SingleAxle}, {2, 1, CenterDiff}, {1, 5, AxleDiff},
                        {3, 7, -1}, {-1, 2, SingleAxle}};
  for (const Case& c : cases) {
    vehicle->setting(Bus::kDifferentialLock) = c.d;
    vehicle->setting(Bus::kDrivelineLockOverride) = c.c;
    frames(1);
    // All five lamps are checked in every case, since a second lamp left on from the case before
    // would be as wrong as a missing one. A lamp of -1 matches no index and so expects all five
    // dark.
    for (int l : {AxleDiff, CenterDiff, FullDiff, SingleAxle, SingleAxleDiff})
      EXPECT_EQ(lamps[l]->activeSelf(), l == c.lamp) << "d " << c.d << " c " << c.c << " lamp " << kLampNames[l];
  }
}

TEST(GearLabelText, FollowsTheGearModeAndGear) {
  struct Case { int32_t mode, gear; bool shifting; const char* text; };
  // In mode 0 the gear speaks for itself, and neutral turns into a blank while shifting. Modes 2,
  // 4 and 5 keep their letter and add a number only for some gears: 2 with -1 is "R", with -2
  // "R2", and with 3 still "R". Modes outside 0 to 5 give a dash. The INT_MIN case rules out
  // negating the gear as an int, which would overflow; its magnitude 2147483648 needs a wider or
  // unsigned type.
  const Case cases[] = {
      {0, 3, false, "3"},   {0, 1, true, "1"},    {0, 0, false, "N"},  {0, 0, true, " "},
      {0, -1, false, "R"},  {0, -3, false, "R3"}, {0, -2, true, "R2"}, {1, 4, false, "P"},
      {1, -2, false, "P"},  {2, 0, false, "R"},   {2, -1, false, "R"}, {2, 3, false, "R"},
      {2, -2, false, "R2"}, {3, 2, false, "N"},   {4, 0, false, "D"},  {4, -1, false, "D"},
      {4, 4, false, "D4"},  {5, 0, false, "L"},   {5, 2, true, "L2"},  {6, 0, false, "-"},
      {7, 1, false, "-"},   {-1, 1, false, "-"},  {0, INT_MIN, false, "R2147483648"}};
  for (const Case& c : cases)
    EXPECT_EQ(gearLabelText(c.mode, c.gear, c.shifting), c.text) << "mode " << c.mode << " gear " << c.gear;
}

TEST_F(DashboardFixture, GearLabelReadsTheBus) {
  build();
  struct Case { int32_t mode, gear, shifting; const char* text; };
  // The wording rules are tested above through gearLabelText(). These cases check that mode, gear
  // and shifting flag come from the right bus items, and that the label follows them within one
  // frame while the simulation runs.
  for (Case c : {Case{0, 0, 0, "N"}, Case{0, 0, 1, " "}, Case{0, -3, 0, "R3"}, Case{2, 0, 0, "R"},
                 Case{4, 0, 0, "D"}, Case{5, 2, 0, "L2"}, Case{6, 0, 0, "-"}}) {
    vehicle->state(Bus::kEngagedGearMode) = c.mode;
    vehicle->state(Bus::kEngagedGear) = c.gear;
    vehicle->state(Bus::kGearShifting) = c.shifting;
    frames(1);
    EXPECT_EQ(gear->text, c.text);
  }
}

TEST_F(DashboardFixture, WarningLampBlinksOnTheGameClockAndGoesOutHalfASecondAfterTheAid) {
  build();
  // Lead the game clock to 0.95 s (0.05 s into a 0.3 s blink period).
  frames(19, 0.05f);
  // The steps below depend on where the clock stands within the blink period, so a wrong start
  // ends the test here instead of failing at each step.
  ASSERT_NEAR(rt.time().time(), 0.95, 1e-5);
  EXPECT_FALSE(lamps[Warning]->activeSelf());
  vehicle->state(Bus::kTcsActing) = 1;  // acting in this one frame only
  // A frame of zero length lets the dashboard see the flag without moving the clock, which fixes
  // the start of the half second at exactly 0.95.
  rt.frame(0.0f);
  vehicle->state(Bus::kTcsActing) = 0;
  EXPECT_TRUE(lamps[Warning]->activeSelf());
  // Game time after each frame, and whether the lamp is lit: 0.2 s on, 0.1 s off, out at 0.5 s.
  struct Step { double time; bool lit; };
  // The blink phase is the game time modulo 0.3, lit below 0.2: 1.12 leaves 0.22 and is dark, 1.25
  // leaves 0.05 and is lit. The window closes at 0.95 + 0.5 = 1.45. At 1.53 the phase is 0.03,
  // which would be lit, so only the closed window explains the dark lamp there.
  const Step steps[] = {{1.00, true},  {1.12, false}, {1.17, false}, {1.25, true},
                        {1.38, true},  {1.44, false}, {1.53, false}, {1.56, false}};
  for (const Step& st : steps) {
    // Each frame length is worked out from the clock's real position, so rounding to float does
    // not add up over the steps.
    rt.frame(static_cast<float>(st.time - rt.time().time()));
    ASSERT_NEAR(rt.time().time(), st.time, 1e-5);
    EXPECT_EQ(lamps[Warning]->activeSelf(), st.lit) << "at " << st.time;
  }
}

TEST_F(DashboardFixture, EveryAidActingFlagLightsTheWarningLamp) {
  build();
  frames(19, 0.05f);  // 0.95 s: in the lit part of the blink
  for (int item : {Bus::kAbsActing, Bus::kTcsActing, Bus::kEscActing, Bus::kAsrActing}) {
    Dashboard& d = *dash;
    d.setEnabled(false);
    d.setEnabled(true);  // restarts the warning timer: the lamp is out of its window
    vehicle->state(item) = 0;
    // Frames of zero length hold the clock at 0.95 s for the whole loop. The lamp therefore cannot
    // be dark because of the blink, only because no aid has acted since the restart.
    rt.frame(0.0f);
    EXPECT_FALSE(lamps[Warning]->activeSelf()) << item;
    vehicle->state(item) = 1;
    rt.frame(0.0f);
    EXPECT_TRUE(lamps[Warning]->activeSelf()) << item;
    // Cleared so that the next flag is tested alone and cannot be lit by this one.
    vehicle->state(item) = 0;
  }
}

TEST_F(DashboardFixture, APausedSimulationFreezesLampsAndLabelsButNotTheNeedlesOrTheWarning) {
  build();
  vehicle->state(Bus::kSpeed) = 10000;
  vehicle->state(Bus::kEngineStalled) = 1;
  vehicle->state(Bus::kEngagedGearMode) = Bus::kGearModeN;
  frames(19, 0.05f);  // 0.95 s
  ASSERT_TRUE(lamps[Stalled]->activeSelf());
  ASSERT_EQ(mph->text, "22\nmph");

  // From here on no simulation step runs, but frames still do. Every item is changed on the bus,
  // so each lamp or label that ought to be frozen would show a difference if it were read.
  vehicle->running = false;
  vehicle->state(Bus::kSpeed) = 20000;
  vehicle->state(Bus::kEngineStalled) = 0;
  vehicle->state(Bus::kEngagedGearMode) = Bus::kGearModeD;
  vehicle->input(Bus::kHandbrake) = 10000;
  vehicle->input(Bus::kRetarder) = 1;
  vehicle->setting(Bus::kDifferentialLock) = 1;
  vehicle->state(Bus::kAbsActing) = 1;
  rt.frame(0.05f);  // 1.00 s: lit phase of the blink
  // The clock is now at 1.05 s, 0.15 s into the blink period and so still lit. The second frame
  // also gives the needle time to reach the new speed: 20 m/s is 72 km/h, or 135 - 97.2 = 37.8
  // degrees.
  rt.frame(0.05f);
  EXPECT_TRUE(lamps[Stalled]->activeSelf());
  EXPECT_FALSE(lamps[Handbrake]->activeSelf());
  EXPECT_FALSE(lamps[Retarder]->activeSelf());
  EXPECT_FALSE(lamps[AxleDiff]->activeSelf());
  EXPECT_EQ(mph->text, "22\nmph");
  EXPECT_EQ(gear->text, "N");
  EXPECT_TRUE(lamps[Warning]->activeSelf());
  EXPECT_NEAR(zRotation(*speedNeedle), 135 - 270 * 72.0f / 200, 0.05) << "the needle settles on 20 m/s";

  vehicle->running = true;
  // One frame with the simulation running is enough to bring all frozen lamps and labels up to
  // date; 20 m/s is 44.7 mph, shown as 45.
  rt.frame(0.05f);
  EXPECT_FALSE(lamps[Stalled]->activeSelf());
  EXPECT_TRUE(lamps[Handbrake]->activeSelf());
  EXPECT_TRUE(lamps[Retarder]->activeSelf());
  EXPECT_TRUE(lamps[AxleDiff]->activeSelf());
  EXPECT_EQ(mph->text, "45\nmph");
  EXPECT_EQ(gear->text, "D");
}

TEST_F(DashboardFixture, EnablingForcesAFullUpdateEvenWhenTheSimulationStandsStill) {
  build();
  vehicle->state(Bus::kEngagedGearMode) = Bus::kGearModeN;
  frames(3);
  vehicle->running = false;
  vehicle->state(Bus::kEngagedGearMode) = Bus::kGearModeP;
  frames(2);
  ASSERT_EQ(gear->text, "N");
  // Switching the dashboard off and on requests the full update. The vehicle is still not running,
  // so nothing else can move the label from "N" to "P".
  dash->setEnabled(false);
  dash->setEnabled(true);
  frames(1);
  EXPECT_EQ(gear->text, "P");
}

TEST_F(DashboardFixture, MissingLampsLabelsAndNeedlesAreSkipped) {
  build();
  Dashboard& d = *dash;
  d.stalledSignal = nullptr;
  d.gearLabel = nullptr;
  d.speedNeedle.needle = nullptr;
  // The test does not clear the dashboard's retarderSignal field, so the dashboard has to notice
  // by itself that the object is gone, even though the retarder input below asks for the lamp.
  rt.scene().destroyImmediate(*lamps[Retarder]);  // removed meanwhile: also missing
  vehicle->state(Bus::kEngineStalled) = 1;
  vehicle->input(Bus::kHandbrake) = 10000;
  vehicle->input(Bus::kRetarder) = 1;
  vehicle->state(Bus::kSpeed) = 10000;
  frames(3);
  EXPECT_TRUE(lamps[Handbrake]->activeSelf());
  EXPECT_EQ(mph->text, "22\nmph");
  // An exception from an update ends up in the log and not in the test, so the log has to be
  // searched to know that nothing was thrown.
  EXPECT_FALSE(rt.log().contains("failed", LogLevel::Error));
}

TEST_F(DashboardFixture, AShortVehicleChannelStopsTheUpdateWithALoggedError) {
  build();
  // Leaves the state channel with 15 items, numbered 0 to 14, while input and settings keep their
  // usual size. Speed can still be read, but a later read in the same update falls outside the
  // channel.
  vehicle->bus() = VehicleStateBus(Bus::kMinInputItems, 15, Bus::kMinSettingsItems);
  vehicle->state(Bus::kSpeed) = 10000;
  gear->text = "before";
  frames(3);
  // The runtime catches the exception, logs it with component and object name, and goes on with
  // the frames. The two checks that follow pin the order inside the update: needles first, then
  // the failing read, labels last.
  EXPECT_TRUE(rt.log().contains("onUpdate of Dashboard on \"Dashboard\" failed", LogLevel::Error));
  EXPECT_TRUE(rt.log().contains("out of range", LogLevel::Error));
  EXPECT_EQ(gear->text, "before") << "the update stopped before the labels";
  EXPECT_LT(zRotation(*speedNeedle), 135) << "the needles were turned before the failing read";
}

}  // namespace
}  // namespace g51
