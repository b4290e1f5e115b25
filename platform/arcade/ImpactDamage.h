#pragma once
// Damage from hard impacts, on a car's root. A hit is a change of velocity in one physics
// step well beyond what driving or landing gives; each adds damage, and the car shows it:
// its panels tilt and sink a little and darken, and the engine loses some power.
//
// Value others read:
//   damage()   0 (new) .. 1 (wrecked)
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace g51 {

class SceneObject;

class ImpactDamage : public Component {
 public:
  static constexpr const char* kClassName = "ImpactDamage";
  const char* className() const override { return kClassName; }

  /// The body parts that show damage (their MeshRenderers darken, the objects tilt).
  std::vector<SceneObject*> panels;
  float impactThreshold = 6.0f;  ///< m/s of sudden velocity change that starts to hurt
  float damagePerMps = 0.05f;    ///< damage per m/s beyond the threshold
  float maxTilt = 9;             ///< deg a panel leans at full damage
  float maxDarken = 0.55f;       ///< share of brightness lost at full damage
  float powerLoss = 0.4f;        ///< share of engine power lost at full damage

  float damage() const { return damage_; }
  int impacts() const { return impacts_; }
  /// Adds damage directly (0..1 total), e.g. from a scripted crash.
  void addDamage(float amount);

  void onStart() override;
  void onPhysicsStep() override;
  void onUpdate() override;

 private:
  struct PanelRest {
    Vec3 position;
    Quat rotation;
    Color color;
    float leanX, leanZ;  ///< each panel bends its own way
  };
  std::vector<PanelRest> rest_;
  Vec3 lastVelocity_;
  bool haveVelocity_ = false;
  float damage_ = 0;
  float shown_ = -1;
  int impacts_ = 0;
};

}  // namespace g51
