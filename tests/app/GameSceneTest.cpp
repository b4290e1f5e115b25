/*
 * Plays the whole game from its first frame through its own buttons, then reads back which objects
 * are switched on, what the preference store holds and what reaches the car. Each test gets a new
 * runtime on an empty store, so settings changed in one cannot leak into another. The fixture
 * keeps hold of the content it hands to the runtime, which lets tests compare scene objects and
 * collision with the course they were built from. Panels and stored settings are checked straight
 * after a click, while labels and driving are read only after further frames.
 */
#include "app/scenes/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/scenes/Course.h"
#include "app/scenes/GameContent.h"
#include "game/drive/MobileInputGet.h"
#include "platform/arcade/ControlPanel.h"
#include "platform/arcade/VehicleController.h"
#include "platform/arcade/HoldButton.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace g51 {
namespace {

// The game scene in the app's own runtime (physics, adverts offline, every binding), on a
// store in memory, after its first frame.
class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CommandLine cl;
    cl.prefsPath = ":memory:";
    app = createRuntime(cl, nullptr, content);
    app->frame(1.0f / 60);
  }
  // Finds switched-off objects too, which most of the visibility checks depend on. A missing name
  // throws, so the test fails with that name and callers can use the reference without a null
  // check.
  SceneObject& obj(const std::string& name) {
    SceneObject* o = app->scene().find(name, true);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  // True only if the object and all its parents are switched on. Tests that care about the
  // object's own switch call `activeSelf` instead.
  bool active(const std::string& name) { return obj(name).activeInHierarchy(); }
  // Calls the button directly, without a touch, so it works on a button whose panel is hidden and
  // says nothing about whether a finger could reach it.
  void click(const std::string& name) {
    auto* b = obj(name).getComponent<Button>();
    ASSERT_NE(b, nullptr) << name;
    b->click();
  }
  // Initialised before SetUp runs, which passes this same instance to the runtime.
  std::shared_ptr<GameContent> content = std::make_shared<GameContent>();
  std::unique_ptr<Runtime> app;
};

TEST_F(GameSceneTest, HasEveryObjectTheScriptsName) {
  std::vector<std::string> names = {"StarsText", "Blackscreen", "music", "mytext", "timetext", "checktext",
                                    "bestcheck", "hud", "settings", "timeupobj", "speedText", "gearText",
                                    "rpmMeter", "boostMeter", "stuntText", "scoreText", "propertySetterText",
                                    "butts0", "butts1", "autoShiftToggle", "assistToggle", "stuntToggle",
                                    "camToggle", "IdleCam", "DriveCamera"};
  // Four cars by five prefixes give twenty names, SelectCar0 to ShowcaseCar3.
  for (int i = 0; i < 4; ++i)
    for (const char* p : {"SelectCar", "SelectButt", "SelectedButt", "BuyButt", "ShowcaseCar"})
      names.push_back(p + std::to_string(i));
  for (int i = 0; i < 10; ++i) names.push_back("Settingsbutt" + std::to_string(i));
  // These count from 0 to 69, whereas the stars below count from 1 to 51.
  for (int i = 0; i < 70; ++i) names.push_back("obecjts" + std::to_string(i));
  for (int i = 1; i <= 51; ++i) names.push_back("Star" + std::to_string(i));
  // EXPECT rather than ASSERT, so one run lists every missing name.
  for (const auto& n : names) EXPECT_NE(app->scene().find(n, true), nullptr) << n;
}

TEST_F(GameSceneTest, StarsAreTaggedAndOneObjectEach) {
  const Course* course = &content->course();
  ASSERT_NE(course, nullptr);
  auto tagged = app->scene().findAllWithTag("Stars");
  // Equal counts here, with each course star looked up below, rule out tagged objects the course
  // does not know.
  EXPECT_EQ(tagged.size(), course->stars.size());
  int bonus = 0;
  for (const auto& s : course->stars) {
    SceneObject* o = app->scene().find("Star" + s.carnum);
    ASSERT_NE(o, nullptr) << s.carnum;
    EXPECT_EQ(o->tag(), "Stars");
    EXPECT_NEAR((o->position() - s.position).length(), 0.0f, 1e-3f) << s.carnum;
    // Adds 1 for each star whose `numbered()` is false; the course must hold at least three of
    // them.
    bonus += !s.numbered();
  }
  EXPECT_GE(bonus, 3);
}

TEST_F(GameSceneTest, OpensInTheGarageWithTheTrialStopped) {
  EXPECT_TRUE(active("GarageUI"));
  EXPECT_TRUE(active("SelectCar0"));
  EXPECT_FALSE(active("SelectCar1"));
  EXPECT_FALSE(active("hud"));
  EXPECT_FALSE(active("settings"));
  EXPECT_FALSE(active("timeupobj"));
  EXPECT_FALSE(active("Blackscreen"));
  EXPECT_FALSE(active("CheckPoints"));
  // Inside the stopped trial only the first gate is switched on.
  EXPECT_TRUE(obj("obecjts0").activeSelf());
  // The own switch is read because `active` would be false for every gate while CheckPoints is
  // off, whatever the gate's state.
  for (int i = 1; i < 70; ++i) EXPECT_FALSE(obj("obecjts" + std::to_string(i)).activeSelf()) << i;
}

TEST_F(GameSceneTest, TheTimeTrialButtonShowsTheDriveAndStartsTheTrial) {
  click("butts1");
  EXPECT_FALSE(active("GarageUI"));
  EXPECT_TRUE(active("hud"));
  EXPECT_TRUE(active("settings"));
  EXPECT_TRUE(active("TrialPanel"));
  EXPECT_TRUE(active("CheckPoints"));
  EXPECT_TRUE(active("obecjts0"));
  // Starting the trial opens the first gate alone; the second stays off.
  EXPECT_FALSE(active("obecjts1"));
}

TEST_F(GameSceneTest, TheFreeDriveButtonLeavesTheTrialStopped) {
  click("butts0");
  EXPECT_TRUE(active("hud"));
  EXPECT_FALSE(active("TrialPanel"));
  EXPECT_FALSE(active("CheckPoints"));
}

TEST_F(GameSceneTest, PauseShowsThePanelAndResumeHidesIt) {
  click("butts0");
  click("settings");
  EXPECT_TRUE(active("PausePanel"));
  click("ResumeButt");
  EXPECT_FALSE(active("PausePanel"));
}

// The settings buttons store the setting and show it at once, on both screens.
TEST_F(GameSceneTest, MusicSwitchesOffAndOnAgain) {
  click("Settingsbutt1");  // garage "music: on" -> off
  // The stored value is inverted: 1 means music off, 0 means on.
  EXPECT_EQ(app->prefs().read("Sound"), 1);
  EXPECT_FALSE(obj("music").activeSelf());
  // Buttons 0 and 1 are the garage's pair, 2 and 3 the other screen's. With the music off, 0 and 3
  // show, so the even one shows in the first pair and the odd one in the second.
  EXPECT_TRUE(obj("Settingsbutt0").activeSelf());
  EXPECT_FALSE(obj("Settingsbutt1").activeSelf());
  EXPECT_FALSE(obj("Settingsbutt2").activeSelf());
  EXPECT_TRUE(obj("Settingsbutt3").activeSelf());
  auto& mixer = static_cast<NullAudioMixer&>(app->audio());
  // The music may already have been started before this point, so the test measures the rise in
  // the count, not its absolute value.
  const int before = mixer.playCount("music");
  click("Settingsbutt0");  // back on: the music plays again
  EXPECT_EQ(app->prefs().read("Sound"), 0);
  EXPECT_TRUE(obj("music").activeSelf());
  EXPECT_EQ(mixer.playCount("music"), before + 1);
}

TEST_F(GameSceneTest, TiltSteeringHidesTheArrowsAndReachesTheCar) {
  click("Settingsbutt5");  // garage "steer: buttons" -> tilt
  // 1 stands for tilt and 0 for buttons.
  EXPECT_EQ(app->prefs().read("Controle"), 1);
  for (int i : {4, 7}) EXPECT_TRUE(obj("Settingsbutt" + std::to_string(i)).activeSelf()) << i;
  for (int i : {5, 6, 8, 9}) EXPECT_FALSE(obj("Settingsbutt" + std::to_string(i)).activeSelf()) << i;
  click("butts0");
  app->frame(1.0f / 60);
  SceneObject* car = app->scene().findWithTag("Player");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(car->getComponent<MobileInputGet>(), nullptr);
  // The choice was made before any car existed, so the new car must have taken it from the stored
  // setting.
  EXPECT_TRUE(car->getComponent<MobileInputGet>()->useAccelerometer);
  click("settings");
  click("Settingsbutt7");  // pause panel "steer: tilt" -> buttons
  EXPECT_EQ(app->prefs().read("Controle"), 0);
  // No frame runs between the click and this check: the change has to reach the car already
  // driving within the click itself.
  EXPECT_FALSE(car->getComponent<MobileInputGet>()->useAccelerometer);
  EXPECT_TRUE(obj("Settingsbutt8").activeSelf());
}

TEST_F(GameSceneTest, TheSteeringButtonCyclesTheCarsPresets) {
  click("butts0");
  click("settings");
  click("PresetButt");
  app->frame(1.0f / 60);
  EXPECT_EQ(obj("propertySetterText").getComponent<Text>()->text, "Skid Steering");
  // One click gave Skid Steering, and two more come back to Normal Steering, so the cycle is three
  // presets long. The middle one is not checked.
  click("PresetButt");
  click("PresetButt");
  app->frame(1.0f / 60);
  EXPECT_EQ(obj("propertySetterText").getComponent<Text>()->text, "Normal Steering");
}

TEST_F(GameSceneTest, TheSteeringButtonBeforeADriveDoesNothing) {
  click("PresetButt");
  // With no car in the garage the click has nothing to act on, and the label must keep its
  // starting text.
  EXPECT_EQ(app->scene().findWithTag("Player"), nullptr);
  EXPECT_EQ(obj("propertySetterText").getComponent<Text>()->text, "Normal Steering");
}

// The drive toggles are read when the car is created: stunt mode shows the stunt labels.
TEST_F(GameSceneTest, StuntModeSetInTheGarageShowsTheStuntLabels) {
  obj("stuntToggle").getComponent<Toggle>()->setIsOn(true);
  app->frame(1.0f / 60);  // the vehicle menu mirrors the toggles in its frame update
  click("butts0");
  // Only the label's own switch is checked, since its backing may still be hidden; the score below
  // must be visible through all its parents.
  EXPECT_TRUE(obj("stuntText").activeSelf()) << "shown on its backing once there is a stunt to name";
  EXPECT_TRUE(active("scoreText"));
}

TEST_F(GameSceneTest, WithoutStuntModeTheStuntLabelsStayHidden) {
  // Relies on stunt mode being off by default in an empty store.
  click("butts0");
  app->frame(1.0f / 60);
  EXPECT_FALSE(active("stuntText"));
  EXPECT_FALSE(active("scoreText"));
}

// The pedal on the screen reaches the car: held by a finger, the car drives off.
TEST_F(GameSceneTest, HoldingTheThrottlePadDrivesTheCar) {
  click("butts0");
  // Half a second without input lets the car settle after spawning, so that movement is not
  // counted in the distance from `start`.
  for (int i = 0; i < 30; ++i) app->frame(1.0f / 60);
  SceneObject* car = app->scene().findWithTag("Player");
  ASSERT_NE(car, nullptr);
  const Vec3 start = car->position();
  // The touch goes down once and is never lifted, so the pad stays held for the 120 frames, two
  // seconds, that follow.
  app->input().queueTouch(0, true, obj("Throttle").getComponent<RectTransform>()->canvasCenter());
  for (int i = 0; i < 120; ++i) app->frame(1.0f / 60);
  auto* panel = app->scene().findComponent<ControlPanel>();
  ASSERT_NE(panel, nullptr);
  // The panel and the car's controller are checked separately, so a failure shows which link of
  // the chain dropped the input.
  EXPECT_FLOAT_EQ(panel->throttle(), 1.0f);
  EXPECT_FLOAT_EQ(car->getComponent<VehicleController>()->throttleInput(), 1.0f);
  EXPECT_GT((car->position() - start).length(), 5.0f);
  EXPECT_NE(obj("speedText").getComponent<Text>()->text, "0 MPH");
}

// Trunks and boulders share one static mesh; a ray dropped on one meets its top.
TEST_F(GameSceneTest, TreesAndRocksAreSolid) {
  auto* world = app->physicsWorld();
  ASSERT_NE(world, nullptr);
  const Course* course = &content->course();
  for (const std::string kind : {"tree", "rock"}) {
    auto it = std::find_if(course->scenery.begin(), course->scenery.end(),
                           [&](const CourseProp& p) { return p.kind == kind; });
    ASSERT_NE(it, course->scenery.end()) << kind;
    RaycastHit hit;
    // The ray starts 30 above the prop's position and runs 60 down, so it ends 30 below it. A miss
    // means there is nothing solid there.
    ASSERT_TRUE(world->raycast(it->position + Vec3{0, 30, 0}, {0, -1, 0}, 60, hit)) << kind;
    // Height grows with the prop's scale: at scale 1.5 a trunk's top lies 4.5 above its position
    // and a boulder's 1.5.
    const float top = (kind == "tree" ? 3.0f : 1.0f) * it->scale;
    EXPECT_NEAR(hit.point.y, it->position.y + top, 0.05f) << kind;
  }
}

}  // namespace
}  // namespace g51
