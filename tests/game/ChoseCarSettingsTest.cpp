/*
 * Checks the garage's settings, its respawn of the driven car and the restart of a drive through a
 * scene reload. Settings tests separate the operations that store a value from those that apply
 * it; Loadsave() joins the two by reading the prefs and setting buttons, music and steering.
 * Respawn tests hand a car to the garage and follow the reference point kept between calls.
 * Restart tests step through the reload and the one-second wait, with the Restarted pref carrying
 * the request from the old scene to the new one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "game/drive/MobileInputGet.h"
#include "game/progress/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "tests/game/GarageFixture.h"

namespace g51 {
namespace {

using testing::GarageFixture;

/// Which of the ten settings buttons are shown, as "0123456789" digits of the shown ones.
std::string shownSettings(const GarageFixture& f) {
  // The digits come out in ascending order, so a result can be compared with a fixed string;
  // "0347" means buttons 0, 3, 4 and 7.
  std::string out;
  for (int i = 0; i < 10; ++i)
    if (f.settings[i]->activeSelf()) out += static_cast<char>('0' + i);
  return out;
}

// Stored values and the state they must produce; tilt is the useAccelerometer value expected on
// the bridges.
struct SettingsCase {
  int sound, controle;
  const char* shown;
  bool musicOn, tilt;
};

TEST(ChoseCarSettings, LoadsaveShowsTheButtonsMusicAndSteeringOfTheStoredSettings) {
  // The string is made of two independent parts. Sound 0 shows 1 and 2, any other value 0 and 3;
  // Controle 0 shows 5, 6, 8 and 9, any other value 4 and 7. The row with -3 and 7 proves that
  // non-zero is what counts, not just 1.
  for (SettingsCase c : {SettingsCase{0, 0, "125689", true, false}, SettingsCase{1, 0, "035689", false, false},
                         SettingsCase{0, 1, "1247", true, true}, SettingsCase{-3, 7, "0347", false, true}}) {
    GarageFixture f;
    f.rt.prefs().write(PrefKeys::Sound, c.sound);
    f.rt.prefs().write(PrefKeys::Controle, c.controle);
    f.load();
    // Two garage bridges, both starting opposite to the stored setting.
    std::vector<SteeringInput*> bridges;
    for (int i = 0; i < 2; ++i) {
      auto& m = f.rt.scene().createObject("Bridge" + std::to_string(i)).addComponent<MobileInputGet>();
      m.useAccelerometer = !c.tilt;
      bridges.push_back(&m);
    }
    f.garage->mobinp = bridges;
    f.garage->Loadsave();
    EXPECT_EQ(shownSettings(f), c.shown) << c.sound << "/" << c.controle;
    EXPECT_EQ(f.music->activeSelf(), c.musicOn);
    for (auto* m : bridges) EXPECT_EQ(m->useAccelerometer, c.tilt);
  }
}

TEST(ChoseCarSettings, SteeringReachesTheSpawnedCarsBridgeAndArrowOrAccelOnlyThat) {
  GarageFixture f;
  f.load();
  auto& garageBridge = f.rt.scene().createObject("GarageBridge").addComponent<MobileInputGet>();
  auto& carBridge = f.rt.scene().createObject("CarBridge").addComponent<MobileInputGet>();
  // The null entry stands for an empty slot of the scene's array; controletype() has to pass over
  // it.
  f.garage->mobinp = {&garageBridge, nullptr};
  f.garage->arroworaccel(false);  // no car yet: nothing to set, nothing fails
  f.garage->controletype(false);
  EXPECT_FALSE(garageBridge.useAccelerometer);

  f.garage->mobiforacc = &carBridge;
  f.garage->controletype(true);
  EXPECT_TRUE(garageBridge.useAccelerometer);
  EXPECT_TRUE(carBridge.useAccelerometer);
  // With both bridges on tilt, changing the car's alone shows that this call leaves the garage's
  // list untouched.
  f.garage->arroworaccel(false);
  EXPECT_FALSE(carBridge.useAccelerometer);
  EXPECT_TRUE(garageBridge.useAccelerometer);
  // controletype(true) ran earlier as well, so the 0 here shows that neither call writes the pref.
  EXPECT_EQ(f.pref(PrefKeys::Controle), 0) << "arroworaccel stores nothing";
}

TEST(ChoseCarSettings, SaveOperationsOnlyWriteTheStore) {
  GarageFixture f;
  f.load();
  std::string before = shownSettings(f);
  // Two names are easy to mix up: savecntrl() writes Controle, the steering setting that
  // Loadsave() reads, while saveControle() writes XControle, which picks the start button clicked
  // after a restart.
  f.garage->savesound(1);
  f.garage->savecntrl(1);
  f.garage->saveControle(1);
  EXPECT_EQ(f.pref(PrefKeys::Sound), 1);
  EXPECT_EQ(f.pref(PrefKeys::Controle), 1);
  EXPECT_EQ(f.pref(PrefKeys::XControle), 1);
  EXPECT_EQ(shownSettings(f), before);
  EXPECT_TRUE(f.music->activeSelf());
  f.garage->Loadsave();
  EXPECT_EQ(shownSettings(f), "0347");
  EXPECT_FALSE(f.music->activeSelf());
}

TEST(ChoseCarSettings, UtilitiesQuietenMusicPauseQuitAndOpenAPage) {
  GarageFixture f;
  f.load();
  auto& source = f.music->addComponent<AudioSource>();
  f.garage->audios = &source;
  f.garage->musicinplay();
  EXPECT_FLOAT_EQ(source.volume, 0.05f);
  f.garage->timescale(0);
  EXPECT_EQ(f.rt.time().timeScale(), 0.0f);
  f.garage->timescale(1);
  EXPECT_EQ(f.rt.time().timeScale(), 1.0f);
  f.garage->openurl("https://garage51.example/more");
  ASSERT_EQ(f.rt.app().openedUrls().size(), 1u);
  EXPECT_EQ(f.rt.app().openedUrls()[0], "https://garage51.example/more");
  EXPECT_FALSE(f.rt.app().quitRequested());
  f.garage->exit();
  EXPECT_TRUE(f.rt.app().quitRequested());
}

TEST(ChoseCarSettings, BindingsReachTheOperationsByName) {
  GarageFixture f;
  f.rt.prefs().write(PrefKeys::Stars, 30);
  f.load();
  Bindings& b = f.rt.bindings();
  // Each argument is passed in the type its operation takes: int, float, bool or std::string. The
  // 30 stars are exactly the price of car 2, and owning it also allows car 1 to be selected next.
  EXPECT_TRUE(b.call(*f.garage, "BuyCarButt", 2));
  EXPECT_EQ(f.pref(PrefKeys::BoughtCar), 2);
  EXPECT_TRUE(b.call(*f.garage, "Selectcarbutts", 1));
  EXPECT_EQ(f.pref(PrefKeys::SelectedCar), 1);
  EXPECT_TRUE(b.call(*f.garage, "timescale", 0.5f));
  EXPECT_EQ(f.rt.time().timeScale(), 0.5f);
  EXPECT_TRUE(b.call(*f.garage, "controletype", true));
  EXPECT_TRUE(b.call(*f.garage, "openurl", std::string("https://garage51.example/")));
  // These are looked up without being called, which proves the name is registered but not what the
  // operation does.
  for (const char* op : {"initcar", "Chosecarbutt", "Starss", "Loadsave", "savesound", "savecntrl", "saveControle",
                         "arroworaccel", "musicinplay", "exit", "respawn", "checkrestarted"})
    EXPECT_TRUE(b.has(ChoseCar::kClassName, op)) << op;
  EXPECT_TRUE(b.has(PerformanceStats::kClassName, "Restart"));
}

// ---- Respawn ---------------------------------------------------------------------------

struct Car {
  SceneObject* object;
  RigidBody* body;
};

// Places a car with a body in the running scene and makes it the one respawn() acts on. The scene
// owns both objects, so the returned pointers are good only until the next reload.
Car spawnCar(GarageFixture& f, const Vec3& at, const Vec3& euler) {
  SceneObject& o = f.rt.scene().createObject("Vehicle");
  auto& body = o.addComponent<RigidBody>();
  o.setPosition(at);
  o.setEulerAngles(euler);
  f.garage->vehicleforrespawn = &o;
  return {&o, &body};
}

::testing::AssertionResult near(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
  // Compares by distance, because a rotation that passes through Euler angles and back rarely
  // returns exact floats.
  if ((a - b).length() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// The reference starts at the origin. The car's x of 0.5 is within one unit of it, so the
// reference stays and the height becomes 0 + 4; x and z are the car's own.
TEST(ChoseCarRespawn, ACarNearTheOriginIsLiftedToFourAboveTheFirstReference) {
  GarageFixture f;
  f.load();
  Car car = spawnCar(f, {0.5f, 1.2f, 3}, {0, 45, 0});
  f.garage->respawn();
  EXPECT_TRUE(near(f.garage->respawnReference(), {0, 0, 0}));
  EXPECT_TRUE(near(car.object->position(), {0.5f, 4, 3}));
}

// At x = 10 the car is more than one unit from the starting reference, so its position becomes the
// new one and the height is 2 + 4 = 6. Pitch and roll go to zero and the yaw of 90 is kept.
// Keeping the reference for nearby calls stops repeated respawns from lifting the car higher each
// time.
TEST(ChoseCarRespawn, RightsTheCarKeepsItsHeadingAndStopsItsMotion) {
  GarageFixture f;
  f.load();
  Car car = spawnCar(f, {10, 2, 7}, {30, 90, 20});
  car.body->setVelocity({3, -2, 1});
  car.body->setAngularVelocity({1, 1, 1});
  f.garage->respawn();
  EXPECT_TRUE(near(car.object->position(), {10, 6, 7}));
  EXPECT_TRUE(near(car.object->eulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(near(car.body->velocity(), {0, 0, 0}));
  EXPECT_TRUE(near(car.body->angularVelocity(), {0, 0, 0}));
  // A body left kinematic would no longer answer to forces, and the car could not drop back to the
  // ground.
  EXPECT_FALSE(car.body->isKinematic());

  // Landed near x = 10: the reference stays, so the car goes to height 6 again.
  car.object->setPosition({10.6f, 2.3f, 12});
  f.garage->respawn();
  EXPECT_TRUE(near(car.object->position(), {10.6f, 6, 12}));
  // Moved only along z: the same again.
  car.object->setPosition({10.2f, 9, 40});
  f.garage->respawn();
  EXPECT_TRUE(near(car.object->position(), {10.2f, 6, 40}));
  // Gone more than one unit along x: a new reference at the car.
  car.object->setPosition({8.9f, 1, 40});
  // The distance along x is now 10 - 8.9 = 1.1, so the reference moves to the car at height 1 and
  // the result is 1 + 4 = 5.
  f.garage->respawn();
  EXPECT_TRUE(near(car.object->position(), {8.9f, 5, 40}));
}

TEST(ChoseCarRespawn, BeforeAnySpawnThereIsNothingToMove) {
  GarageFixture f;
  f.load();
  f.garage->respawn();
  EXPECT_TRUE(near(f.garage->respawnReference(), {0, 0, 0}));
  EXPECT_TRUE(f.rt.log().entries().empty());
}

// ---- Restart ---------------------------------------------------------------------------

TEST(Restart, RestartTrueMarksTheStoreReloadsAtFullSpeedAndClicksTheLastStartButtonOneSecondLater) {
  // 0 picks the first start button; 1 and 7 both pick the second, so any non-zero value counts as
  // one choice.
  for (int xcontrole : {0, 1, 7}) {
    GarageFixture f;
    f.load();
    f.garage->saveControle(xcontrole);
    f.rt.time().setTimeScale(0);  // as after the time trial's time-up
    f.restart->Restart(true);
    EXPECT_EQ(f.pref(PrefKeys::Restarted), 1) << "marked before the reload";
    EXPECT_EQ(f.rt.time().timeScale(), 1.0f);
    f.rt.frame(0.1f);  // the reload happens at the start of this frame
    // The first build came from load(), the second from the reload. An ASSERT is used because the
    // checks after it mean nothing if the old scene is still there.
    ASSERT_EQ(f.builds, 2) << "the scene was rebuilt";
    EXPECT_TRUE(f.cover->activeSelf());
    int expectButton = xcontrole != 0 ? 1 : 0;
    for (int i = 0; i < 8; ++i) f.rt.frame(0.1f);  // 0.8 s after the garage started
    EXPECT_EQ(f.startClicks[expectButton], 0);
    EXPECT_TRUE(f.cover->activeSelf());
    // These two frames complete the second: 0.8 + 0.2 = 1.0 s.
    f.rt.frame(0.1f);
    f.rt.frame(0.1f);
    EXPECT_EQ(f.startClicks[expectButton], 1) << "XControle " << xcontrole;
    EXPECT_EQ(f.startClicks[1 - expectButton], 0);
    EXPECT_EQ(f.pref(PrefKeys::Restarted), 0);
    EXPECT_FALSE(f.cover->activeSelf());
    // Two more seconds pass, long enough for a repeated wait to show up as a second click.
    for (int i = 0; i < 20; ++i) f.rt.frame(0.1f);
    EXPECT_EQ(f.startClicks[expectButton], 1) << "once only";
  }
}

TEST(Restart, RestartFalseReloadsIntoTheGarage) {
  GarageFixture f;
  f.load();
  f.rt.time().setTimeScale(0);
  f.restart->Restart(false);
  EXPECT_EQ(f.pref(PrefKeys::Restarted), 0);
  EXPECT_EQ(f.rt.time().timeScale(), 1.0f);
  // Three seconds is well past the one-second wait, so a click started by mistake would have
  // happened by now.
  for (int i = 0; i < 30; ++i) f.rt.frame(0.1f);
  EXPECT_FALSE(f.cover->activeSelf());
  EXPECT_EQ(f.startClicks[0] + f.startClicks[1], 0);
}

TEST(Restart, AMarkerClearedDuringTheWaitLeavesTheCoverShown) {
  GarageFixture f;
  // Writing the marker before load() puts the garage in the state it has after a restart, without
  // going through Restart().
  f.rt.prefs().write(PrefKeys::Restarted, 1);
  f.load();
  EXPECT_TRUE(f.cover->activeSelf());
  // The marker is read again when the wait ends. With it gone the click is dropped, and so is the
  // hiding of the cover that goes with it.
  f.rt.prefs().write(PrefKeys::Restarted, 0);
  for (int i = 0; i < 20; ++i) f.rt.frame(0.1f);
  EXPECT_EQ(f.startClicks[0] + f.startClicks[1], 0);
  EXPECT_TRUE(f.cover->activeSelf());
}

TEST(Restart, QuittingDuringTheWaitRestartsTheDriveAtTheNextLaunch) {
  // The process id keeps test processes running at the same time from sharing one database file.
  std::string path = ::testing::TempDir() + "/g51-restart-" + std::to_string(::getpid()) + ".sqlite";
  std::filesystem::remove(path);
  {
    // The inner scope destroys the fixture and its store before the file is opened again, much as
    // a process exit would. The marker is cleared only when the wait completes, so it is still 1
    // in the file.
    GarageFixture f(PrefStore::open(path));
    f.load();
    f.garage->saveControle(1);
    f.restart->Restart(true);
    f.rt.frame(0.1f);
    f.rt.frame(0.5f);  // quit half way through the second
    EXPECT_EQ(f.startClicks[1], 0);
  }
  {
    GarageFixture f(PrefStore::open(path));
    EXPECT_EQ(f.pref(PrefKeys::Restarted), 1);
    f.load();
    EXPECT_TRUE(f.cover->activeSelf());
    // Eleven frames make 1.1 s, just past a full wait: the new launch starts the second afresh
    // instead of resuming the half already spent. The second button is clicked because XControle
    // was stored in the same file.
    for (int i = 0; i < 11; ++i) f.rt.frame(0.1f);
    EXPECT_EQ(f.startClicks[1], 1);
    EXPECT_EQ(f.pref(PrefKeys::Restarted), 0);
  }
  std::filesystem::remove(path);
  // SQLite keeps these two companion files beside a database in write-ahead mode; remove() on a
  // path that does not exist simply returns false.
  std::filesystem::remove(path + "-wal");
  std::filesystem::remove(path + "-shm");
}

}  // namespace
}  // namespace g51
