#pragma once
// The instrument cluster of the simulated vehicle: speed and rev needles, nine warning lamps,
// the gear label and the speed in mph.
//
// Speed and engine speed are sampled from the bus once per physics step and the needles are
// drawn every frame between the last two samples, so they move smoothly at any frame rate.
// Lamps and labels follow the bus only in frames in which the simulation has advanced, so a
// paused simulation freezes them (the warning lamp keeps blinking on the game clock).
// Without a vehicle (missing, inactive or disabled) the cluster idles: needles at zero,
// lamps out, labels "-".
#include "platform/core/Component.h"
#include "vehicle_ui/instruments/InterpolatedFloat.h"

namespace g51 {

class SceneObject;
class SimVehicle;
class Text;

class Dashboard : public Component {
 public:
  static constexpr const char* kClassName = "Dashboard";
  const char* className() const override { return kClassName; }

  /// Maps a value to the local z rotation of one needle graphic. Plain data, not a component.
  class Needle {
   public:
    Ref<SceneObject> needle;   ///< the graphic that turns
    float minValue = 0;              ///< value shown at angleAtMinValue
    float maxValue = 200;            ///< value shown at angleAtMaxValue
    float angleAtMinValue = 135;     ///< degrees, counter-clockwise positive
    float angleAtMaxValue = -135;    ///< degrees

    /// Turns the needle; values outside minValue..maxValue turn it past its end angles.
    void SetValue(float value);
  };

  // Configuration, set by the scene. Any of these may be missing: that element is skipped.
  Ref<SimVehicle> vehicle;  ///< if missing when enabled, looked up on this object and its parents
  Needle speedNeedle;             ///< fed in km/h
  Needle rpmNeedle;               ///< fed in rpm; the scene sets its range
  Ref<SceneObject> stalledSignal;
  Ref<SceneObject> handbrakeSignal;
  Ref<SceneObject> warningSignal;  ///< blinks while a driving aid acts
  Ref<SceneObject> retarderSignal;
  Ref<SceneObject> axleDiffLockSignal;
  Ref<SceneObject> centerDiffLockSignal;
  Ref<SceneObject> fullDiffLockSignal;
  Ref<SceneObject> singleAxleDriveSignal;
  Ref<SceneObject> singleAxleDiffLockSignal;
  Ref<Text> gearLabel;
  Ref<Text> speedMphLabel;

  void onEnable() override;
  void onPhysicsStep() override;
  void onUpdate() override;

 private:
  bool vehicleReady() const;
  void showIdleCluster();
  void updateWarningLamp(float now);
  void updateFromBus();
  static void SetEnabled(SceneObject* signal, bool active);

  float m_lastVehicleTime = -1;  ///< simulation time at the last full update, s
  float m_warningTime = -10;     ///< game time an aid was last seen acting, s
  InterpolatedFloat m_speedMs{0};    ///< m/s
  InterpolatedFloat m_engineRpm{0};  ///< rpm
};

}  // namespace g51
