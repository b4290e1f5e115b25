#pragma once
// The garage controller: browses the four showcase cars, selects and buys them, shows the
// star wallet, and also carries the game settings (music, steering), pause through the time
// scale, the respawn of the driven car and the second half of a restart. It keeps running
// during the drive, since the driving screen's buttons use it too.
//
// Selection and ownership live in the store, so every scene start (a restart's reload too)
// shows the stored state again. A car is owned when its index is at most "boughtCar".
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace g51 {

class AudioSource;
class Bindings;
class Button;
class CarPlacer;
class IdleCam;
class RigidBody;
class SteeringInput;
class Text;

class ChoseCar : public Component {
 public:
  static constexpr const char* kClassName = "ChoseCar";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  static constexpr int kTargetFrameRate = 300;  ///< frames per second; the display limits it
  /// Frames per second once nobody has touched the garage for a few seconds: only the car on
  /// show turns and the camera drifts, slowly enough to be shown at this rate.
  static constexpr int kIdleFrameRate = 8;
  static constexpr float kMusicQuietVolume = 0.05f;
  static constexpr float kRestartDelay = 1.0f;   ///< s of game time before the drive restarts
  static constexpr float kRespawnLift = 4.0f;    ///< world units above the reference height
  static constexpr float kRespawnReach = 1.0f;   ///< world units along x before the reference moves

  /// The `Settingsbutt` entries, scene objects Settingsbutt0..9. Each setting has two buttons
  /// in one place; the one shown is the one that switches to the other state (see Loadsave).
  ///
  ///   index  where        caption          shown while
  ///   0      garage       MUSIC: OFF       music off
  ///   1      garage       MUSIC: ON        music on
  ///   2      pause panel  MUSIC: ON        music on
  ///   3      pause panel  MUSIC: OFF       music off
  ///   4      garage       STEER: TILT      tilt steering
  ///   5      garage       STEER: BUTTONS   button steering
  ///   6      pause panel  STEER: BUTTONS   button steering
  ///   7      pause panel  STEER: TILT      tilt steering
  ///   8      driving HUD  left arrow pad   button steering
  ///   9      driving HUD  right arrow pad  button steering
  enum SettingsButt : int {
    kGarageMusicOff = 0,
    kGarageMusicOn = 1,
    kPauseMusicOn = 2,
    kPauseMusicOff = 3,
    kGarageSteerTilt = 4,
    kGarageSteerButtons = 5,
    kPauseSteerButtons = 6,
    kPauseSteerTilt = 7,
    kSteerLeftPad = 8,
    kSteerRightPad = 9,
    kSettingsButtCount = 10,
  };
  /// The `butts` entries, scene objects butts0 and butts1: the drive-start buttons. Each
  /// stores its own index ("XControle"), so a restart clicks the one that started the drive.
  enum DriveStartButt : int {
    kFreeDriveButt = 0,
    kTimeTrialButt = 1,
    kDriveStartButtCount = 2,
  };

  std::vector<SceneObject*> AllCars;       ///< showcase cars by car index
  std::vector<SceneObject*> SelectCar;     ///< per car, its garage panel (active while browsed)
  std::vector<SceneObject*> SelectButt;    ///< per car, "select" (owned, not selected)
  std::vector<SceneObject*> SelectedButt;  ///< per car, "selected"
  std::vector<SceneObject*> BuyButt;       ///< per car, "buy" (not owned)
  std::vector<SceneObject*> Settingsbutt;  ///< the ten settings buttons, by SettingsButt
  SceneObject* music = nullptr;            ///< the music player, active while music is on
  std::vector<SteeringInput*> mobinp;      ///< input bridges (MobileInputGet) that follow the steering setting
  SteeringInput* mobiforacc = nullptr;     ///< the spawned car's input bridge (set by the spawn)
  Text* StarsText = nullptr;               ///< the wallet
  std::vector<Button*> butts;              ///< the drive-start buttons, by DriveStartButt
  SceneObject* Blackscreen = nullptr;      ///< covers the garage while a restart starts the drive
  AudioSource* audios = nullptr;           ///< the music source
  SceneObject* vehicleforrespawn = nullptr;  ///< the spawned car (set by the spawn)

  // Garage
  void initcar();
  /// Browses by `num` cars, limited to the four there are.
  void Chosecarbutt(int num);
  void Selectcarbutts(int carnt);
  /// Buys car `carnt` for 10 x carnt + 10 stars when the wallet holds that many.
  void BuyCarButt(int carnt);
  void Starss();

  // Settings and utilities
  void Loadsave();
  void savesound(int cr);
  void savecntrl(int cr);
  void saveControle(int nn);
  void controletype(bool cntr);
  void arroworaccel(bool cntr);
  void musicinplay();
  void timescale(float tm);
  void exit();
  void openurl(const std::string& str);
  void respawn();

  int browsedCar() const { return chosencarnum; }
  IdleCam* showcaseCamera() const { return mycam; }
  const Vec3& respawnReference() const { return initvehicle; }

  void onStart() override;

 private:
  void selectcar(SceneObject* thecar);
  void checkrestarted();
  /// The select and buy buttons of every car but the selected one.
  void showOwnership();

  SceneObject* NextCar = nullptr;          ///< the showcase car browsed last
  int chosencarnum = 0;                    ///< the car browsed, 0..3
  IdleCam* mycam = nullptr;                ///< the showcase camera, found at start
  RigidBody* vehiclergb = nullptr;         ///< its body, taken at the first respawn
  Vec3 initvehicle;                        ///< respawn reference position, world units
  CarPlacer* guard_ = nullptr;             ///< the course's CourseGuard, found at the first respawn
};

}  // namespace g51
