#pragma once
// Carries the simulated vehicle's body on the physics world: a dynamic rigid body on four
// suspension rays. Each physics step, before the world steps:
//   1. one ray per wheel from the top of its travel finds the ground (triggers and the car's
//      own body left out); the suspension turns compression into the wheel's load, and a
//      SurfaceGrip on the ground's object sets its grip;
//   2. the model gets those loads and the body's velocity in its own ground plane, and runs
//      its integration steps (drivetrain, brakes, tyres, aids);
//   3. the suspension forces and the tyre forces the model worked out go onto the body at
//      the contact points (their reaction onto a dynamic body driven over), air drag at the
//      centre of gravity.
// The world then moves the body: gravity, slopes, banking and collisions come from it.
#include <array>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/vehicle_sim/SimVehicleModel.h"
#include "platform/vehicle_sim/Suspension.h"

namespace g51 {

class PhysicsWorld;
class RigidBody;
class SceneObject;

class PhysicsChassis {
 public:
  struct WheelContact {
    bool grounded = false;
    double compression = 0;  ///< m above the resting point (negative: drooping)
    double load = 0;         ///< N
    double grip = 1;         ///< of the surface
    Vec3 point;              ///< world, m
    Vec3 normal;             ///< world
    RigidBody* groundBody = nullptr;
  };

  explicit PhysicsChassis(const SimVehicleSettings& settings);

  /// The body's centre of gravity in the car frame (m): where the body's centre of mass goes.
  Vec3 centreOfGravity() const;
  /// A wheel's centre at rest in the car frame (m); 0 FL, 1 FR, 2 RL, 3 RR.
  Vec3 wheelRestPosition(int wheel) const;

  /// One physics step of `dt` s for `model` on `body` (dynamic, in `world`).
  void step(SimVehicleModel& model, RigidBody& body, PhysicsWorld& world, double dt);

  const WheelContact& contact(int wheel) const { return contacts_[static_cast<size_t>(wheel & 3)]; }
  /// Forget the suspension's motion (a reset teleports the body).
  void reset() { contacts_ = {}; }

 private:
  void castWheels(const SceneObject& car, RigidBody& body, PhysicsWorld& world, double dt);

  SimVehicleSettings settings_;
  Suspension suspension_;
  std::array<WheelContact, SimVehicleModel::kWheels> contacts_{};
};

}  // namespace g51
