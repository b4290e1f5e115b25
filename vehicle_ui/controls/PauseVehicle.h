#pragma once
// Freezes the simulated vehicle in place on request and lets it go on later with exactly the
// motion it had. A key (P by default) flips the request in the frame update; the freeze
// itself happens in the physics step: the body's velocities are saved, the body is made
// kinematic and the vehicle's paused flag is set; on resume the velocities are put back.
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace g51 {

class SimVehicle;

class PauseVehicle : public Component {
 public:
  static constexpr const char* kClassName = "PauseVehicle";
  const char* className() const override { return kClassName; }

  bool pause = false;  ///< the request; flipped by the key, writable by anything else
  int key = 'p';       ///< engine key code (112, the P key)

  void onUpdate() override;
  void onPhysicsStep() override;

  /// The vehicle this behaviour belongs to: the SimVehicle on its object or the nearest
  /// parent that has one.
  SimVehicle* vehicle() const;

 private:
  bool m_pausedState = false;  ///< the vehicle is frozen by this component
  Vec3 m_velocity;             ///< m/s, saved at the freeze
  Vec3 m_angularVelocity;      ///< rad/s, saved at the freeze
};

}  // namespace g51
