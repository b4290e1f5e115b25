#pragma once
// Turns the garage into a drive: creates the selected car at the spawn point, hands it to
// the garage controller (settings, respawn), points the follow camera at it and sets its
// transmission and driving aids from the HUD toggles. Every frame it fills the driving HUD:
// speed in mph, gear or ratio, the engine and boost meters, the stunt and score labels in
// stunt mode and the steering preset's name. It also sends AI chase cars after the player,
// at most one per second of game time.
//
// The toggles are mirrored in the frame update, so a spawn uses the values of the last
// frame (all off before the first). gearbox, varTrans and stunter are only ever assigned:
// a later car without such a part leaves the earlier car's in place.
//
// The driving screen shows only what works: a toggle switched during a drive is applied to
// the car in the same frame, the boost controls show only for a car with boost, the gear
// buttons only with manual shifting, and a manual stepped gearbox is put in first gear
// rather than left in neutral, where the gas would do nothing.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/math/Vec.h"

namespace g51 {

class Bindings;
class ChaseRoute;
class ChoseCar;
class ContinuousTransmission;
class CourseGuard;
class FollowCamera;
class Slider;
class SteeringPresetSwitcher;
class SteppedGearbox;
class StuntDetector;
class Text;
class Toggle;
class Transmission;
class VehicleController;
class VehicleEngine;

class VehicleMenu : public Component {
 public:
  static constexpr const char* kClassName = "VehicleMenu";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  static constexpr float kMph = 2.23694f;          ///< mph per m/s
  static constexpr float kStuntShowTime = 2.0f;    ///< s a stunt's name stays after it ends
  static constexpr float kChaseCoolDown = 1.0f;    ///< s between two chase cars
  static constexpr float kChaseStartDistance = 25.0f;  ///< m of road at least between a new chaser and the car
  static constexpr float kChaseFarthestStart = 250.0f; ///< m of road at most
  static constexpr float kChaseClearance = 7.0f;   ///< m from a new chaser to any other car
  static constexpr float kChaseRampSpeed = 28.0f;  ///< m/s at most a chaser takes a ramp with
  static constexpr Vec3 kStuntFlipPower{10, 10, -10};
  static constexpr Vec3 kRotationCorrection{5, 1, 10};

  Ref<FollowCamera> cam;               ///< the driving camera
  Vec3 spawnPoint;                           ///< world position cars are created at
  Vec3 spawnRot;                             ///< world direction created cars face (zero: +z)
  std::vector<Scene::Builder> vehicles;      ///< the four drivable cars, in garage order
  Scene::Builder chaseVehicle;               ///< the AI chase car
  Ref<SceneObject> idlecam;            ///< the showcase camera's object
  Scene::Builder chaseVehicleDamage;         ///< the AI chase car, damage variant
  Ref<Toggle> autoShiftToggle;
  Ref<Toggle> assistToggle;
  Ref<Toggle> stuntToggle;
  Ref<Text> speedText;
  Ref<Text> gearText;
  Ref<Slider> rpmMeter;                ///< the engine's target pitch (0.5 idle .. 2 limiter)
  Ref<Slider> boostMeter;              ///< boost left, 0..1
  Ref<Text> propertySetterText;
  Ref<Text> stuntText;
  Ref<Text> scoreText;
  Ref<Toggle> camToggle;               ///< the follow camera stays level
  std::vector<Ref<SceneObject>> boostControls;  ///< shown only for a car with boost
  std::vector<Ref<SceneObject>> shiftControls;  ///< shown only with manual shifting of a stepped gearbox
  Ref<SceneObject> stuntPanel;         ///< the stunt label's backing, shown while it names a stunt
  Ref<SceneObject> scorePanel;         ///< the score label's backing, shown in stunt mode
  Ref<CourseGuard> guard;              ///< places chasers on the road behind the car
  std::shared_ptr<const ChaseRoute> chaseRoute;  ///< the road chasers keep to while far; null: none

  /// Starts the drive with the car stored in "SelectedCar".
  void SpawnVehicle();
  void SpawnChaseVehicle();
  void SpawnChaseVehicleDamage();

  SceneObject* spawnedVehicle() const { return newVehicle; }
  /// The rotation every car is created with: along spawnRot, upright.
  Quat creationRotation() const;

  void onStart() override;
  void onUpdate() override;

 private:
  void spawnChase(const Scene::Builder& builder);
  /// Sets the car's transmission, aids and flip control and the HUD's controls from the
  /// mirrored toggles: at the spawn and whenever a toggle changes during the drive.
  void applyToggles();
  void showControls();
  void fillHud();

  Ref<ChoseCar> scriptme;              ///< the garage controller, found at start
  float chaseCarSpawnTime = 0;               ///< s of cool-down left
  Ref<SceneObject> newVehicle;         ///< the car of this drive
  bool autoShift = false;
  bool assist = false;
  bool stuntMode = false;
  Ref<VehicleController> vp;
  Ref<VehicleEngine> engine;
  Ref<Transmission> trans;
  Ref<SteppedGearbox> gearbox;
  Ref<ContinuousTransmission> varTrans;
  Ref<StuntDetector> stunter;
  float stuntEndTime = -1;                   ///< s the last stunt's name stays
  Ref<SteeringPresetSwitcher> propertySetter;
};

}  // namespace g51
