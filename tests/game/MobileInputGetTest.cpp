/*
 * Checks how device tilt, control panel keys and star pickups reach the car through its input
 * component. Bridge extends the garage scene with a car, a panel and stars; a test sets its
 * options, calls loadCar(), then feeds readings one frame at a time and reads the values left on
 * the vehicle controller. Steering in tilt mode depends on the previous reading as well as the
 * current one, so the number and order of steps matter. Pickups are handed straight to the trigger
 * handler, and their effects are read from the preferences, the labels and the audio mixer.
 */
#include <gtest/gtest.h>

#include "game/drive/DestroyStars.h"
#include "game/drive/MobileInputGet.h"
#include "game/drive/StarsLeft.h"
#include "game/progress/PrefKeys.h"
#include "platform/arcade/ControlPanel.h"
#include "platform/arcade/VehicleController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/GarageFixture.h"

namespace g51 {
namespace {

// Set withPanel and starNumbers before loadCar(), since the builder reads them while the scene is
// made. The builder runs again on a reload, which replaces the raw pointers kept here.
struct Bridge : testing::GarageFixture {
  bool withPanel = true;
  MobileInputGet* input = nullptr;
  VehicleController* vc = nullptr;
  AudioSource* pickup = nullptr;
  Text* leftStars = nullptr;
  std::vector<std::string> starNumbers;
  std::vector<SceneObject*> starObjects;

  void loadCar() {
    // Registering "game" first makes the fixture's load() keep this builder, as it adds its own
    // only when the name is still free. build(s) still supplies the garage part.
    rt.scenes().add("game", [this](Scene& s) {
      build(s);
      if (withPanel) s.createObject("ControlPanel").addComponent<ControlPanel>();
      auto& counter = s.createObject("StarsLeft").addComponent<StarsLeft>();
      leftStars = &s.createObject("mytext").addComponent<Text>();
      counter.mytext = leftStars;
      SceneObject& car = s.createObject("Car");
      car.setTag("Player");
      vc = &car.addComponent<VehicleController>();
      input = &car.addComponent<MobileInputGet>();
      pickup = &car.addComponent<AudioSource>();
      pickup->clip = "pickup";
      input->audios = pickup;
      starObjects.clear();
      for (const auto& n : starNumbers) {
        SceneObject& star = s.createObject("Star" + n);
        star.setTag("Stars");
        star.addComponent<SphereCollider>().isTrigger = true;
        star.addComponent<DestroyStars>().carnum = n;
        starObjects.push_back(&star);
      }
    });
    load();
  }
  /// One frame with one physics step, the device reading `a`.
  void step(const Vec3& a) {
    rt.input().setAcceleration(a);
    // A frame as long as the fixed time step gives one physics step per reading, so changes
    // between readings can be worked out by hand.
    rt.frame(rt.time().fixedDeltaTime());
  }
  // Calls the handler directly, so no physics world or overlap is needed.
  void collect(SceneObject& star) { input->onTriggerEnter(*star.getComponent<Collider>()); }
};

TEST(MobileInputGet, TiltHeldStillSteersByTheTiltAfterTheFirstStep) {
  Bridge b;
  b.loadCar();
  b.step({0.2f, 0, -0.9f});
  EXPECT_EQ(b.vc->steeringInput(), 1.0f) << "first step: 0.2 + 10 x 0.2, clipped";
  // From the second step on the reading no longer changes, so the added term is 10 x 0 and the
  // plain tilt of 0.2 remains.
  for (int i = 0; i < 3; ++i) {
    b.step({0.2f, 0, -0.9f});
    EXPECT_NEAR(b.vc->steeringInput(), 0.2f, 1e-6f);
    EXPECT_NEAR(b.vc->yawInput(), 0.2f, 1e-6f);
    EXPECT_NEAR(b.vc->pitchInput(), 0.9f, 1e-6f);
  }
}

TEST(MobileInputGet, AQuickJerkSteersHarderThanTheTiltAlone) {
  Bridge b;
  b.loadCar();
  // Two level readings make the previous reading 0, so the next step's change is exactly the new
  // tilt.
  b.step({0, 0, -1});
  b.step({0, 0, -1});
  EXPECT_EQ(b.vc->steeringInput(), 0.0f);
  b.input->deltaFactor = 4;  // 0.1 + 4 x 0.1 = 0.5 stays within range
  b.step({0.1f, 0, -1});
  EXPECT_NEAR(b.vc->steeringInput(), 0.5f, 1e-6f);
  b.step({0.1f, 0, -1});
  EXPECT_NEAR(b.vc->steeringInput(), 0.1f, 1e-6f);
  b.input->deltaFactor = 10;
  b.step({-0.1f, 0, -1});
  EXPECT_EQ(b.vc->steeringInput(), -1.0f) << "-0.1 + 10 x -0.2, clipped";
}

TEST(MobileInputGet, FactorsScaleAndInvertTheTilt) {
  Bridge b;
  b.loadCar();
  b.input->steerFactor = -1;
  b.input->flipFactor = 0;
  b.step({0.05f, 0, -0.5f});
  // The repeated reading removes the change term, leaving -1 x 0.05 for steering. A flipFactor of
  // 0 silences both yaw and pitch.
  b.step({0.05f, 0, -0.5f});
  EXPECT_NEAR(b.vc->steeringInput(), -0.05f, 1e-6f);
  EXPECT_EQ(b.vc->yawInput(), 0.0f);
  EXPECT_EQ(b.vc->pitchInput(), 0.0f);
}

TEST(MobileInputGet, ButtonModeSteersByThePanelAndLeavesYawAndPitchAlone) {
  Bridge b;
  b.loadCar();
  b.step({0.3f, 0, -0.6f});  // tilt mode first: yaw 0.3, pitch 0.6
  b.input->useAccelerometer = false;
  b.rt.input().queueKeyDown('d');
  // This reading differs from the first one, so yaw and pitch still at 0.3 and 0.6 show that
  // button mode does not write them.
  b.step({-0.4f, 0, 0.2f});
  EXPECT_EQ(b.vc->steeringInput(), 1.0f);
  EXPECT_NEAR(b.vc->yawInput(), 0.3f, 1e-6f);
  EXPECT_NEAR(b.vc->pitchInput(), 0.6f, 1e-6f);
  b.rt.input().queueKeyUp('d');
  b.step({0, 0, -1});
  EXPECT_EQ(b.vc->steeringInput(), 0.0f);
  // Back in tilt mode the change is measured from the last step's reading, not from zero.
  b.input->useAccelerometer = true;
  // Had the change been measured from the last tilt mode reading of 0.3, steering would be 10 x
  // -0.3, clipped to -1, instead of 0.
  b.step({0, 0, -1});
  EXPECT_EQ(b.vc->steeringInput(), 0.0f);
}

TEST(MobileInputGet, PedalsHandbrakeAndBoostAlwaysComeFromThePanel) {
  Bridge b;
  b.loadCar();
  for (bool tilt : {true, false}) {
    b.input->useAccelerometer = tilt;
    b.rt.input().queueKeyDown('w');
    b.rt.input().queueKeyDown(Key::Space);
    b.rt.input().queueKeyDown(Key::LeftShift);
    b.step({0, 0, -1});
    EXPECT_EQ(b.vc->throttleInput(), 1.0f);
    EXPECT_EQ(b.vc->brakeInput(), 0.0f);
    EXPECT_EQ(b.vc->handbrakeInput(), 1.0f);
    EXPECT_TRUE(b.vc->boost);
    b.rt.input().queueKeyUp('w');
    b.rt.input().queueKeyUp(Key::Space);
    b.rt.input().queueKeyUp(Key::LeftShift);
    b.rt.input().queueKeyDown('s');
    b.step({0, 0, -1});
    EXPECT_EQ(b.vc->throttleInput(), 0.0f);
    EXPECT_EQ(b.vc->brakeInput(), 1.0f);
    EXPECT_EQ(b.vc->handbrakeInput(), 0.0f);
    EXPECT_FALSE(b.vc->boost);
    b.rt.input().queueKeyUp('s');
    // One more step with all keys up lets the releases take effect before the loop repeats in the
    // other mode.
    b.step({0, 0, -1});
  }
}

TEST(MobileInputGet, WithoutAPanelTheCarGetsNoInput) {
  Bridge b;
  b.withPanel = false;
  b.loadCar();
  b.rt.input().queueKeyDown('w');
  // A tilt of 0.5 and a held key would both show on the car if they were passed on without a
  // panel.
  b.step({0.5f, 0, -0.5f});
  EXPECT_EQ(b.vc->throttleInput(), 0.0f);
  EXPECT_EQ(b.vc->steeringInput(), 0.0f);
  EXPECT_EQ(b.input->panel(), nullptr);
}

TEST(MobileInputGet, CollectingANumberedStar) {
  Bridge b;
  b.starNumbers = {"12"};
  b.loadCar();
  ASSERT_EQ(b.leftStars->text, "51");
  SceneObject& star = *b.starObjects[0];
  // The Ref reads null once the object is freed, so it can be checked after the frame when the
  // plain reference no longer can.
  Ref<SceneObject> starRef = &star;
  b.collect(star);
  // The cast is unchecked and relies on the test runtime using a NullAudioMixer.
  EXPECT_EQ(static_cast<NullAudioMixer&>(b.rt.audio()).playCount("pickup"), 1);
  EXPECT_EQ(b.pref(PrefKeys::Stars), 1);
  EXPECT_EQ(b.stars->text, "1") << "the wallet label at once";
  EXPECT_EQ(b.pref(PrefKeys::LeftStars), 50);
  EXPECT_EQ(b.pref("12"), 1);
  EXPECT_FALSE(star.destroyed()) << "removed at the end of the frame";
  b.rt.frame(0.02f);
  EXPECT_EQ(starRef.get(), nullptr) << "freed with the frame";
  EXPECT_EQ(b.leftStars->text, "50");

  // The preferences outlive the reload, so the new copy of star 12 finds its key set and removes
  // itself in the start pass.
  b.rt.reloadScene();
  b.rt.frame(0.0f);
  EXPECT_EQ(b.rt.scene().find("Star12"), nullptr) << "gone at every later start";
  EXPECT_EQ(b.leftStars->text, "50");
  EXPECT_EQ(b.stars->text, "1");
}

TEST(MobileInputGet, StarsOutsideOneToFiftyOneFillTheWalletOnly) {
  for (const char* number : {"0", "52", "60", "bonus"}) {
    // A new Bridge for each number starts with fresh preferences, so counts don't carry over
    // between cases.
    Bridge b;
    b.starNumbers = {number};
    b.loadCar();
    Ref<SceneObject> star = b.starObjects[0];
    b.collect(*star);
    b.rt.frame(0.02f);
    EXPECT_EQ(b.pref(PrefKeys::Stars), 1) << number;
    EXPECT_EQ(b.pref(PrefKeys::LeftStars), 51) << number;
    EXPECT_EQ(b.pref(number), 1) << number;
    EXPECT_EQ(star.get(), nullptr) << number;
  }
}

TEST(MobileInputGet, OtherTriggerVolumesChangeNothing) {
  Bridge b;
  b.loadCar();
  // This volume has neither the "Stars" tag nor a DestroyStars component, so the handler must
  // ignore it.
  SceneObject& gate = b.rt.scene().createObject("obecjts0");
  auto& trigger = gate.addComponent<BoxCollider>();
  trigger.isTrigger = true;
  b.input->onTriggerEnter(trigger);
  b.rt.frame(0.02f);
  EXPECT_EQ(b.pref(PrefKeys::Stars), 0);
  EXPECT_FALSE(gate.destroyed());
  EXPECT_EQ(static_cast<NullAudioMixer&>(b.rt.audio()).playCount("pickup"), 0);
}

}  // namespace
}  // namespace g51
