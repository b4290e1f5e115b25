/*
 * Runs VehicleMenu inside a scene wired by hand and checks what a spawn and the frames after it do
 * to the car, the camera, the garage and the HUD. Drive builds that scene on top of the garage
 * fixture, so preferences and car options have to be set before loadDrive. The menu copies its
 * toggles once per frame and SpawnVehicle works from those copies, which is why the spawn helper
 * runs a frame between setting and spawning. Tests then either run whole frames, when timing or
 * physics matters, or call onUpdate directly to refresh the HUD alone. Cases in a table each get a
 * fresh Drive, so no car or preference carries over.
 */
#include <gtest/gtest.h>

#include "game/drive/VehicleMenu.h"
#include "game/progress/PrefKeys.h"
#include "platform/arcade/FollowCamera.h"
#include "platform/math/Format.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/game/DriveFixture.h"
#include "tests/game/GarageFixture.h"

namespace g51 {
namespace {

using testing::TestCar;

// The runtime, garage and showcase camera come from the base fixture. The pointers here are null
// until loadDrive has built the scene, and they refer to components which the scene owns, so they
// must not be used after that scene is gone.
struct Drive : testing::GarageFixture {
  // The position in this list is the index that SelectedCar refers to. Change an entry before
  // loadDrive, which takes a builder from each one while the scene is built.
  std::vector<TestCar> cars{TestCar{"Drivable0"}, TestCar{"Drivable1"}, TestCar{"Drivable2"}, TestCar{"Drivable3"}};
  VehicleMenu* menu = nullptr;
  FollowCamera* follow = nullptr;
  Toggle *autoShift = nullptr, *assist = nullptr, *stunt = nullptr, *level = nullptr;
  Text *speed = nullptr, *gear = nullptr, *preset = nullptr, *stuntLabel = nullptr, *score = nullptr;
  Slider *rpm = nullptr, *boost = nullptr;
  SceneObject *boostButton = nullptr, *shiftUp = nullptr, *shiftDown = nullptr, *stuntPanel = nullptr,
              *scorePanel = nullptr;

  void loadDrive() {
    // The builder captures this Drive by pointer and fills its fields, so the Drive has to stay in
    // place for as long as the scene can be built.
    rt.scenes().add("game", [this](Scene& s) {
      build(s);
      SceneObject& holder = s.createObject("VehicleMenu");
      menu = &holder.addComponent<VehicleMenu>();
      follow = &s.createObject("DriveCamera").addComponent<FollowCamera>();
      auto toggle = [&](const char* name) { return &s.createObject(name).addComponent<Toggle>(); };
      auto text = [&](const char* name) { return &s.createObject(name).addComponent<Text>(); };
      autoShift = toggle("autoShiftToggle");
      assist = toggle("assistToggle");
      stunt = toggle("stuntToggle");
      level = toggle("camToggle");
      speed = text("speedText");
      gear = text("gearText");
      preset = text("propertySetterText");
      stuntLabel = text("stuntText");
      score = text("scoreText");
      rpm = &s.createObject("rpmMeter").addComponent<Slider>();
      // This meter shows the engine's target pitch, hence its own range of 0 to 2. The boost meter
      // shows a fraction of the tank and keeps the slider's default range.
      rpm->setRange(0, 2);
      boost = &s.createObject("boostMeter").addComponent<Slider>();
      menu->cam = follow;
      menu->spawnPoint = {5, 1, -3};
      // A direction to face, not a set of angles: the spawned car ends up with its forward axis
      // along +x and its up axis still along +y.
      menu->spawnRot = {1, 0, 0};
      for (auto& c : cars) menu->vehicles.push_back(c.builder());
      menu->chaseVehicle = testing::chaseCar("Chase");
      menu->chaseVehicleDamage = testing::chaseCar("ChaseDamage");
      menu->idlecam = camera;
      menu->autoShiftToggle = autoShift;
      menu->assistToggle = assist;
      menu->stuntToggle = stunt;
      menu->speedText = speed;
      menu->gearText = gear;
      menu->rpmMeter = rpm;
      menu->boostMeter = boost;
      menu->propertySetterText = preset;
      menu->stuntText = stuntLabel;
      menu->scoreText = score;
      menu->camToggle = level;
      boostButton = &s.createObject("Boost");
      shiftUp = &s.createObject("ShiftUp");
      shiftDown = &s.createObject("ShiftDown");
      stuntPanel = &s.createObject("StuntPanel");
      scorePanel = &s.createObject("ScorePanel");
      // The meter's object is in this list beside the button, so both appear and disappear
      // together.
      menu->boostControls = {boostButton, &boost->object()};
      menu->shiftControls = {shiftUp, shiftDown};
      menu->stuntPanel = stuntPanel;
      menu->scorePanel = scorePanel;
    });
    // Builds the scene registered above; the menu and widget pointers are valid from here on.
    load();
  }
  /// Sets the toggles, lets one frame mirror them, spawns.
  SceneObject& spawn(bool shift, bool aids, bool stunts) {
    autoShift->setIsOn(shift);
    assist->setIsOn(aids);
    stunt->setIsOn(stunts);
    // Without this frame SpawnVehicle would still work from the toggle states of the previous
    // frame, or from all off if there was none.
    rt.frame(0.02f);
    menu->SpawnVehicle();
    // Requires that a car was created. A test which expects no spawn has to call the menu itself
    // and check spawnedVehicle for null.
    return *menu->spawnedVehicle();
  }
  SceneObject* named(const std::string& n) { return rt.scene().find(n); }
};

TEST(VehicleMenu, SpawnCreatesTheSelectedCarHandsItToTheGarageAndAimsTheCamera) {
  Drive d;
  // Index 2 picks the third entry, Drivable2. Controle 1 stands for accelerometer steering, and it
  // must arrive at the new car's MobileInputGet, not just stay in the preferences.
  d.rt.prefs().write(PrefKeys::SelectedCar, 2);
  d.rt.prefs().write(PrefKeys::Controle, 1);
  d.loadDrive();
  SceneObject& car = d.spawn(false, false, false);
  EXPECT_EQ(car.name(), "Drivable2");
  EXPECT_EQ(car.position(), Vec3(5, 1, -3));
  EXPECT_NEAR(car.forward().x, 1, 1e-5f);
  EXPECT_NEAR(car.up().y, 1, 1e-5f);
  EXPECT_FALSE(d.camera->activeSelf()) << "the showcase camera stops";
  EXPECT_EQ(d.garage->vehicleforrespawn, &car);
  ASSERT_NE(d.garage->mobiforacc, nullptr);
  EXPECT_EQ(d.garage->mobiforacc, car.getComponent<MobileInputGet>());
  EXPECT_TRUE(d.garage->mobiforacc->useAccelerometer) << "Loadsave reaches the new car";
  EXPECT_EQ(d.follow->target, &car);
}

// Counterpart of the test above: Controle is not written here, so the spawned car must come out
// with the accelerometer off.
TEST(VehicleMenu, ButtonSteeringIsAppliedToTheNewCarsBridge) {
  Drive d;
  d.loadDrive();
  SceneObject& car = d.spawn(false, false, false);
  EXPECT_FALSE(car.getComponent<MobileInputGet>()->useAccelerometer);
}

// Automatic shifting simply follows the toggle, while the brake also reverses on a continuous car
// whatever the toggle says. With continuous true and autoShift false the results are therefore
// false and true.
struct ShiftCase {
  bool continuous, autoShift;
  bool automaticAfter, brakeReversesAfter;
};

TEST(VehicleMenu, TransmissionAndBrakeReversesFollowTheAutomaticToggle) {
  for (ShiftCase c : {ShiftCase{false, true, true, true}, ShiftCase{false, false, false, false},
                      ShiftCase{true, true, true, true}, ShiftCase{true, false, false, true}}) {
    Drive d;
    // No selection is written, so car 0 is the one spawned and the one to configure.
    d.cars[0].continuous = c.continuous;
    d.loadDrive();
    SceneObject& car = d.spawn(c.autoShift, false, false);
    auto* trans = car.getComponentInChildren<Transmission>();
    EXPECT_EQ(trans->automaticShifting, c.automaticAfter) << c.continuous << c.autoShift;
    EXPECT_EQ(car.getComponent<VehicleController>()->brakeReverses, c.brakeReversesAfter) << c.continuous << c.autoShift;
  }
}

// Shows that a spawn reads the menu's per-frame copies and not the widgets: both toggles are on,
// yet the car comes out with manual shifting and no assist because the copies start as off.
TEST(VehicleMenu, ASpawnBeforeAnyFrameUpdateUsesAllTogglesOff) {
  Drive d;
  d.loadDrive();
  d.autoShift->setIsOn(true);
  d.assist->setIsOn(true);
  d.menu->SpawnVehicle();  // no frame since the toggles changed
  SceneObject* car = d.menu->spawnedVehicle();
  EXPECT_FALSE(car->getComponentInChildren<Transmission>()->automaticShifting);
  EXPECT_FALSE(car->getComponent<DrivingAssist>()->enabled());
}

// Flip power needs stunt mode and aids together, and rotation correction needs aids without stunt
// mode, so at most one of the two is non-zero. With aids off both are zero, even in stunt mode.
struct AidsCase {
  bool stunt, assist;
  Vec3 flipPower, correction;
};

TEST(VehicleMenu, AidsAndStuntModeSetFlipControlAndTheStuntLabels) {
  for (AidsCase c : {AidsCase{true, true, {10, 10, -10}, {0, 0, 0}}, AidsCase{false, true, {0, 0, 0}, {5, 1, 10}},
                     AidsCase{true, false, {0, 0, 0}, {0, 0, 0}}, AidsCase{false, false, {0, 0, 0}, {0, 0, 0}}}) {
    Drive d;
    d.loadDrive();
    SceneObject& car = d.spawn(false, c.assist, c.stunt);
    auto* flip = car.getComponent<FlipControl>();
    EXPECT_EQ(flip->flipPower, c.flipPower) << c.stunt << c.assist;
    EXPECT_EQ(flip->rotationCorrection, c.correction) << c.stunt << c.assist;
    // stopFlip and the assist component depend on the aids toggle alone, and the two labels below
    // on the stunt toggle alone.
    EXPECT_EQ(flip->stopFlip, c.assist);
    EXPECT_EQ(car.getComponent<DrivingAssist>()->enabled(), c.assist);
    EXPECT_EQ(d.stuntLabel->object().activeSelf(), c.stunt);
    EXPECT_EQ(d.score->object().activeSelf(), c.stunt);
  }
}

TEST(VehicleMenu, TheBoostControlsShowOnlyForACarWithBoost) {
  // A maxBoost of 0 means the car has no boost, so the button and the meter must both be hidden; 3
  // must show both.
  for (float maxBoost : {0.0f, 3.0f}) {
    Drive d;
    d.cars[0].maxBoost = maxBoost;
    d.loadDrive();
    d.spawn(true, true, false);
    EXPECT_EQ(d.boostButton->activeSelf(), maxBoost > 0);
    EXPECT_EQ(d.boost->object().activeSelf(), maxBoost > 0);
  }
}

// Of the four combinations just one shows the buttons: a stepped gearbox with the automatic toggle
// off. A continuous car has no gears to pick, so it hides them in either position.
struct ManualCase {
  bool continuous, autoShift;
  bool gearButtons;
};

TEST(VehicleMenu, TheGearButtonsShowOnlyWithManualShiftingOfAGearboxWhichStartsInFirst) {
  for (ManualCase c : {ManualCase{false, false, true}, ManualCase{false, true, false}, ManualCase{true, false, false},
                       ManualCase{true, true, false}}) {
    Drive d;
    d.cars[0].continuous = c.continuous;
    d.loadDrive();
    SceneObject& car = d.spawn(c.autoShift, true, false);
    // No frame has run since the spawn, so SpawnVehicle itself must have set the buttons.
    EXPECT_EQ(d.shiftUp->activeSelf(), c.gearButtons) << c.continuous << c.autoShift;
    EXPECT_EQ(d.shiftDown->activeSelf(), c.gearButtons) << c.continuous << c.autoShift;
    // Null for the continuous cars, which carry a ContinuousTransmission instead; for them the
    // gear checks do not apply.
    if (auto* box = car.getComponentInChildren<SteppedGearbox>()) {
      d.rt.frame(0.02f);
      // Manual: in first, so the gas pulls away; automatic: neutral until the gas is pressed.
      EXPECT_EQ(box->currentGear(), c.autoShift ? SteppedGearbox::kNeutral : SteppedGearbox::kFirst);
      EXPECT_EQ(d.gear->text, c.autoShift ? "Gear: N" : "Gear: 1");
    }
  }
}

TEST(VehicleMenu, TogglesSwitchedDuringADriveTakeEffectInTheSameFrame) {
  Drive d;
  d.loadDrive();
  // Starts with automatic shifting and aids on and stunt mode off. Each step below changes one
  // toggle and keeps the rest, so the later expectations build on the earlier ones.
  SceneObject& car = d.spawn(true, true, false);
  auto* box = car.getComponentInChildren<SteppedGearbox>();
  auto* flip = car.getComponent<FlipControl>();
  ASSERT_TRUE(box->automaticShifting);
  ASSERT_FALSE(d.shiftUp->activeSelf());

  d.autoShift->setIsOn(false);
  d.rt.frame(0.02f);
  EXPECT_FALSE(box->automaticShifting);
  EXPECT_FALSE(car.getComponent<VehicleController>()->brakeReverses);
  EXPECT_TRUE(d.shiftUp->activeSelf());
  // Turning automatic off must also put the box in first, or the car would sit in neutral and not
  // answer the gas.
  EXPECT_EQ(box->currentGear(), SteppedGearbox::kFirst);

  d.stunt->setIsOn(true);
  d.rt.frame(0.02f);
  // Aids are still on from the spawn, so stunt mode now has both conditions for flip power.
  EXPECT_EQ(flip->flipPower, Vec3(10, 10, -10));
  EXPECT_TRUE(d.scorePanel->activeSelf());
  EXPECT_FALSE(d.stuntPanel->activeSelf()) << "no stunt to name yet";
  EXPECT_TRUE(d.score->object().activeSelf());

  d.assist->setIsOn(false);
  d.rt.frame(0.02f);
  EXPECT_FALSE(car.getComponent<DrivingAssist>()->enabled());
  // Stunt mode is still on, but without aids the flip power has to go back to zero.
  EXPECT_EQ(flip->flipPower, Vec3());
  EXPECT_FALSE(flip->stopFlip);

  d.autoShift->setIsOn(true);
  d.rt.frame(0.02f);
  EXPECT_TRUE(box->automaticShifting);
  EXPECT_TRUE(car.getComponent<VehicleController>()->brakeReverses);
  EXPECT_FALSE(d.shiftUp->activeSelf());
}

TEST(VehicleMenu, FlipControlIsSetOnlyWhenTheCarAlsoHasAStuntDetector) {
  Drive d;
  // Takes away the stunt detector but leaves FlipControl on the car. With aids on and stunt mode
  // off, a car with both would get a correction of (5, 1, 10) and stopFlip set; here both must
  // keep their defaults.
  d.cars[0].stunts = false;
  d.loadDrive();
  SceneObject& car = d.spawn(false, true, false);
  EXPECT_EQ(car.getComponent<FlipControl>()->rotationCorrection, Vec3());
  EXPECT_FALSE(car.getComponent<FlipControl>()->stopFlip);
}

TEST(VehicleMenu, TheHudShowsSpeedInMphAndTheGearOrRatio) {
  Drive d;
  d.cars[1].continuous = true;
  d.loadDrive();
  SceneObject& car = d.spawn(true, false, false);
  car.getComponent<RigidBody>()->setVelocity({12, 0, 16});  // 20 m/s
  auto* box = car.getComponentInChildren<SteppedGearbox>();
  struct GearCase {
    int gear;
    const char* text;
  };
  // Gear numbers start at reverse: 0 is R, 1 is N, and from 2 upwards the label shows the number
  // less one, so 4 reads as 3.
  for (GearCase c : {GearCase{0, "Gear: R"}, GearCase{1, "Gear: N"}, GearCase{2, "Gear: 1"}, GearCase{4, "Gear: 3"}}) {
    box->setGear(c.gear);
    // Called directly so that no physics step can change the speed or the gear between setting and
    // reading them.
    d.menu->onUpdate();
    EXPECT_EQ(d.gear->text, c.text);
  }
  // The speed is the length of the whole velocity: (12, 0, 16) gives 20 m/s, which is 44.7 mph and
  // is shown rounded as 45.
  EXPECT_EQ(d.speed->text, "45 MPH");

  // A CVT car spawned later: the earlier car's gearbox is still the one shown, since the
  // gearbox reference is only ever replaced by another gearbox.
  d.rt.prefs().write(PrefKeys::BoughtCar, 1);
  d.garage->Selectcarbutts(1);
  // The comma operator finishes the spawn before spawnedVehicle is read, so the reference is to
  // the new car and not the earlier one.
  SceneObject& buggy = *(d.menu->SpawnVehicle(), d.menu->spawnedVehicle());
  buggy.getComponent<RigidBody>()->setVelocity({0, 0, 0});
  d.menu->onUpdate();
  EXPECT_EQ(d.speed->text, "0 MPH");
  // The loop left the first car's box in gear 4, which is shown as 3.
  EXPECT_EQ(d.gear->text, "Gear: 3");
}

TEST(VehicleMenu, AContinuouslyVariableCarShowsItsRatioWithTwoDecimals) {
  Drive d;
  d.cars[0].continuous = true;
  d.loadDrive();
  SceneObject& car = d.spawn(true, false, false);
  d.menu->onUpdate();
  auto* cvt = car.getComponentInChildren<ContinuousTransmission>();
  // The first check ties the label to the live ratio, the second pins the text itself, including
  // the trailing zero.
  EXPECT_EQ(d.gear->text, "Ratio: " + formatNumber(cvt->currentRatio(), "0.00"));
  EXPECT_EQ(d.gear->text, "Ratio: 2.60");
}

TEST(VehicleMenu, AGearlessCarLeavesTheGearLabelAlone) {
  Drive d;
  d.cars[0].transmission = false;
  d.loadDrive();
  // A marker text set before the spawn shows up any write, even one which would clear the label.
  d.gear->text = "untouched";
  d.spawn(true, false, false);
  d.rt.frame(0.02f);
  EXPECT_EQ(d.gear->text, "untouched");
}

TEST(VehicleMenu, EngineAndBoostMetersFollowTheEngine) {
  Drive d;
  d.cars[0].maxBoost = 4;
  d.cars[1].maxBoost = 0;
  d.loadDrive();
  SceneObject& car = d.spawn(false, false, false);
  auto* engine = car.getComponentInChildren<VehicleEngine>();
  engine->step(0, false, 1, true, 1.0f);  // a second of boost
  d.menu->onUpdate();
  EXPECT_FLOAT_EQ(d.rpm->value(), engine->targetPitch());
  // The meter shows what is left divided by the car's maxBoost, 4 here, so 3 left would read 0.75.
  EXPECT_FLOAT_EQ(d.boost->value(), engine->boostRemaining() / 4);
  EXPECT_LT(d.boost->value(), 1.0f);

  d.rt.prefs().write(PrefKeys::BoughtCar, 1);
  d.garage->Selectcarbutts(1);
  d.menu->SpawnVehicle();
  // A marker value again: with a maxBoost of 0 there is no fraction to work out, so the update
  // must skip the meter.
  d.boost->setValue(0.77f);
  d.menu->onUpdate();
  EXPECT_FLOAT_EQ(d.boost->value(), 0.77f) << "no boost tank: the meter is left alone";
}

TEST(VehicleMenu, WithoutStuntModeTheStuntAndScoreLabelsAreNeverWritten) {
  Drive d;
  d.loadDrive();
  d.stuntLabel->text = "a";
  d.score->text = "b";
  d.spawn(false, true, false);
  // Several frames, since a write could come from any update and not just the first one after the
  // spawn.
  for (int i = 0; i < 5; ++i) d.rt.frame(0.02f);
  EXPECT_EQ(d.stuntLabel->text, "a");
  EXPECT_EQ(d.score->text, "b");
  EXPECT_FALSE(d.stuntLabel->object().activeSelf());
}

TEST(VehicleMenu, StuntModeWithoutAStuntClearsTheLabelAtOnceAndShowsTheScore) {
  Drive d;
  d.loadDrive();
  // Stale text must be gone after a single frame, with no waiting for a stunt to end. The score,
  // by contrast, is shown from the start, even at zero.
  d.stuntLabel->text = "old";
  d.spawn(false, false, true);
  d.rt.frame(0.02f);
  EXPECT_EQ(d.stuntLabel->text, "");
  EXPECT_EQ(d.score->text, "Score: 0");
}

TEST(VehicleMenu, ThePresetLabelNamesTheSteeringPreset) {
  Drive d;
  d.loadDrive();
  SceneObject& car = d.spawn(false, false, false);
  auto* presets = car.getComponent<SteeringPresetSwitcher>();
  const char* names[] = {"Normal Steering", "Skid Steering", "Crab Steering"};
  for (int p = 0; p < 3; ++p) {
    // Presets are numbered from 0 in the order of the names above, and the label must follow on
    // the next update.
    presets->SetPreset(p);
    d.menu->onUpdate();
    EXPECT_EQ(d.preset->text, names[p]);
  }
}

TEST(VehicleMenu, TheCameraToggleSetsStayLevelEveryFrameWithOrWithoutACar) {
  Drive d;
  d.loadDrive();
  // Nothing is spawned, so the toggle has to work without a car. Trying off and then on keeps the
  // result independent of the default of stayLevel.
  d.level->setIsOn(false);
  d.rt.frame(0.02f);
  EXPECT_FALSE(d.follow->stayLevel);
  d.level->setIsOn(true);
  d.rt.frame(0.02f);
  EXPECT_TRUE(d.follow->stayLevel);
  EXPECT_EQ(d.speed->text, "") << "no car: no HUD text";
}

TEST(VehicleMenu, AtMostOneChaseCarPerSecondOfBothKindsTogether) {
  Drive d;
  d.loadDrive();
  SceneObject& car = d.spawn(false, false, false);
  // Counts by name because find returns a single object and could not reveal a second chase car.
  auto count = [&](const std::string& name) {
    int n = 0;
    for (auto* o : d.rt.scene().objects()) n += o->name() == name;
    return n;
  };
  d.menu->SpawnChaseVehicle();
  d.menu->SpawnChaseVehicle();
  // One wait covers both kinds, so the damage variant is refused just like the repeated plain one
  // above.
  d.menu->SpawnChaseVehicleDamage();
  EXPECT_EQ(count("Chase"), 1);
  EXPECT_EQ(count("ChaseDamage"), 0);
  SceneObject* chaser = d.named("Chase");
  EXPECT_EQ(chaser->getComponent<ChaseDriver>()->target, &car);
  EXPECT_EQ(chaser->position(), Vec3(5, 1, -3));
  for (int i = 0; i < 25; ++i) d.rt.frame(0.02f);  // 0.5 s
  d.menu->SpawnChaseVehicleDamage();
  EXPECT_EQ(count("ChaseDamage"), 0);
  // Together with the 25 frames above this makes 51, or 1.02 s, just past the one-second wait. The
  // refused call at 0.5 s must not have restarted that wait, or this spawn would fail too.
  for (int i = 0; i < 26; ++i) d.rt.frame(0.02f);
  d.menu->SpawnChaseVehicleDamage();
  EXPECT_EQ(count("ChaseDamage"), 1);
  EXPECT_EQ(count("Chase"), 1) << "chase cars stay";
}

TEST(VehicleMenu, ASecondSpawnAddsACarAndMovesCameraRespawnAndHudToIt) {
  Drive d;
  d.loadDrive();
  SceneObject& first = d.spawn(false, false, false);
  // The toggles have already been mirrored, so the menu can be called directly. The first car
  // stays in the scene, and only the references to the current car move on.
  d.menu->SpawnVehicle();
  SceneObject* second = d.menu->spawnedVehicle();
  ASSERT_NE(second, &first);
  EXPECT_FALSE(first.destroyed());
  EXPECT_EQ(d.follow->target, second);
  EXPECT_EQ(d.garage->vehicleforrespawn, second);
  second->getComponent<RigidBody>()->setVelocity({0, 0, 10});
  d.menu->onUpdate();
  // 10 m/s is 22.4 mph. The reading must come from the second car, whose velocity was just set.
  EXPECT_EQ(d.speed->text, "22 MPH");
}

TEST(VehicleMenu, StoredCarsOutsideTheTemplatesNeverIndexPastThem) {
  Drive d;
  d.rt.prefs().write(PrefKeys::SelectedCar, 9);
  d.loadDrive();
  EXPECT_EQ(d.spawn(false, false, false).name(), "Drivable0") << "an out-of-range selection counts as car 0";

  Drive shortList;
  // Two templates with a selection of 3: unlike the 9 above, this selection does not fall back to
  // car 0, so the menu must check it against its own list and create nothing.
  shortList.cars.resize(2);
  shortList.rt.prefs().write(PrefKeys::SelectedCar, 3);
  shortList.loadDrive();
  shortList.rt.frame(0.02f);
  // Not the spawn helper, which would dereference the null result.
  shortList.menu->SpawnVehicle();
  EXPECT_EQ(shortList.menu->spawnedVehicle(), nullptr);
  EXPECT_TRUE(shortList.camera->activeSelf()) << "no drive starts: the garage stays as it was";
  shortList.rt.frame(0.02f);
  EXPECT_TRUE(shortList.rt.log().entries().empty());
}

TEST(VehicleMenu, OperationsAreBound) {
  Drive d;
  d.loadDrive();
  d.rt.frame(0.02f);
  // Runs the spawn by its name, as a button bound to it would; the two chase operations are just
  // looked up.
  EXPECT_TRUE(d.rt.bindings().call(*d.menu, "SpawnVehicle"));
  EXPECT_NE(d.menu->spawnedVehicle(), nullptr);
  EXPECT_TRUE(d.rt.bindings().has(VehicleMenu::kClassName, "SpawnChaseVehicle"));
  EXPECT_TRUE(d.rt.bindings().has(VehicleMenu::kClassName, "SpawnChaseVehicleDamage"));
}

}  // namespace
}  // namespace g51
