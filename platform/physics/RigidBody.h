#pragma once
// A dynamic (or kinematic) body simulated by the physics world. Its shape is the compound of
// the non-trigger colliders on its object and on descendants without a body of their own.
//
// Position sync, in both directions:
//   - after each world step a dynamic body writes its pose to its object's transform;
//   - before each step the body compares its object's transform with the pose it last wrote:
//     if game code moved the object (a respawn, a script's "moveto"), the body is teleported
//     there and keeps its velocity. teleport() does the same explicitly and at once.
//   - a kinematic body follows its object's transform every step and pushes dynamic bodies.
//   - with `interpolate`, each frame update shows the pose between the last two steps (the
//     frame's share of the way), so a car moves smoothly at 60 frames per second over 50 Hz
//     physics; the world puts the true pose back before it steps again.
// Without a physics world installed the body only keeps its values (tests of game code).
#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

class btRigidBody;

namespace g51 {

class Collider;
class PhysicsWorld;
struct BodyProxy;

/// How addForce and addTorque interpret their argument.
enum class ForceMode {
  Force,           ///< N (N m): applied over the next physics step
  Acceleration,    ///< m/s^2 (rad/s^2): a force scaled by the mass (inertia)
  Impulse,         ///< N s (N m s): an instant change of momentum
  VelocityChange,  ///< m/s (rad/s): an instant change of velocity, whatever the mass
};

class RigidBody : public Component {
 public:
  static constexpr const char* kClassName = "RigidBody";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override;

  RigidBody() = default;
  RigidBody(const RigidBody& other);
  ~RigidBody() override;

  float mass = 1.0f;           ///< kg; values below 0.001 count as 0.001
  float drag = 0.0f;           ///< linear damping, fraction of velocity lost per second (0..1)
  float angularDrag = 0.05f;   ///< angular damping, fraction per second (0..1)
  bool useGravity = true;
  /// Centre of mass in the object's frame, metres. Cars keep it low so they roll less.
  Vec3 centerOfMass;
  /// Scales the inertia computed from the shape's bounds (per local axis); below 1 the body
  /// turns more readily about that axis.
  Vec3 inertiaScale = Vec3::one();
  /// Lets a body at rest fall asleep (cheaper); a driven car turns this off.
  bool canSleep = true;
  /// Smooths the shown pose between physics steps (see the header comment).
  bool interpolate = false;
  /// Continuous collision, for a body fast enough to pass through thin ground in one step:
  /// when its centre of mass goes down more than `ccdMotionThreshold` m in a step, the world
  /// follows that path and, where it came down through a static floor (a face less than 60
  /// degrees from level), stops the body with its centre of mass `ccdSweptSphereRadius` m
  /// above that face, its motion into the face taken away (its motion along the face kept).
  /// 0: off, the default. Read every step.
  float ccdMotionThreshold = 0;     ///< m per step
  float ccdSweptSphereRadius = 0;   ///< m

  // Motion, world axes.
  Vec3 velocity() const;               ///< m/s, of the centre of mass
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;        ///< rad/s, about world axes through the centre of mass
  void setAngularVelocity(const Vec3& w);
  /// Velocity of the body's material at a world point, m/s.
  Vec3 pointVelocity(const Vec3& worldPoint) const;
  Vec3 worldCenterOfMass() const;
  /// kg: the mass a push at `worldPoint` along the unit `direction` meets, the body's mass less
  /// what turning about its centre of mass gives way; `mass` itself outside a world.
  float effectiveMassAt(const Vec3& worldPoint, const Vec3& direction) const;

  /// A kinematic body is moved by its transform only. Switching either way leaves the body at
  /// rest: velocity and angular velocity are cleared, so kinematic on and straight back off
  /// drops the previous motion (how a respawn stops a tumbling car).
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);

  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  /// Two forces at two points, exactly as two addForceAtPosition calls in this order would
  /// push (the same sums, bit for bit), for one look-up of the body and its centre of mass:
  /// every grounded tyre pushes twice a step.
  void addForcesAtPositions(const Vec3& forceA, const Vec3& pointA, const Vec3& forceB, const Vec3& pointB);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  /// Moves the body and its object to a world pose now, keeping the velocity.
  void teleport(const Vec3& position, const Quat& rotation);

  /// Applies changed settings (mass, drag, centre of mass...) to a body already in the world.
  void refresh();

  bool inWorld() const { return proxy_ != nullptr; }
  bool sleeping() const;

  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;
  unsigned frameHooks() const override { return kUpdateHook; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world() const;
  btRigidBody* bullet() const;

  bool kinematic_ = false;
  Vec3 velocity_, angularVelocity_;  ///< kept while outside a world
  BodyProxy* proxy_ = nullptr;
};

}  // namespace g51
