/*
 * Couples the vehicle model to a rigid body through forces alone and never moves the body itself.
 * step() first has castWheels() fill contacts_ with each wheel's load and grip, then runs the
 * model on them, then applies the resulting forces at the same contact points. contacts_ is kept
 * between steps because the damper speed comes from the change in compression since the last one.
 */
#include "platform/vehicle_sim/PhysicsChassis.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle_sim/SurfaceGrip.h"

namespace g51 {

namespace {

float f(double v) { return static_cast<float>(v); }

/// `v` with its part along the unit `normal` taken out.
Vec3 alongPlane(const Vec3& v, const Vec3& normal) { return v - normal * v.dot(normal); }

}  // namespace

PhysicsChassis::PhysicsChassis(const SimVehicleSettings& settings)
    : settings_(settings), suspension_(settings.suspension) {}

Vec3 PhysicsChassis::centreOfGravity() const { return {0, f(settings_.chassis.cgHeight), 0}; }

// The car frame's origin lies at ground level below the centre of gravity, so the axle distances
// apply directly and a resting wheel centre is one tyre radius up. Odd wheels are on the right,
// and 0 and 1 are in front.
Vec3 PhysicsChassis::wheelRestPosition(int wheel) const {
  const auto& c = settings_.chassis;
  const double side = (wheel & 1) ? c.halfTrack : -c.halfTrack;
  const double along = wheel < 2 ? c.cgToFrontAxle : -c.cgToRearAxle;
  return {f(side), f(settings_.tyre.radius), f(along)};
}

// Works in two passes, since an anti-roll bar needs the compression of both wheels on its axle
// before either load can be found. `dt` must be above 0 because the compression speed is divided
// by it.
void PhysicsChassis::castWheels(const SceneObject& car, RigidBody& body, PhysicsWorld& world, double dt) {
  const auto& s = settings_.suspension;
  const double radius = settings_.tyre.radius;
  const Quat rot = car.rotation();
  const Vec3 pos = car.position(), up = rot.up();
  RaycastFilter filter;
  filter.ignore = &body;
  // The springs carry the car's weight in the world it drives in, not a pull of its own.
  ChassisSettings inWorld = settings_.chassis;
  // Only a downward pull replaces the configured gravity. With none, or an upward one, the static
  // loads keep the configured value.
  if (const double pull = -static_cast<double>(world.gravity().dot(Vec3::up())); pull > 0) inWorld.gravity = pull;
  const Chassis chassis(inWorld);
  std::array<double, SimVehicleModel::kWheels> staticLoad{};
  for (int w = 0; w < SimVehicleModel::kWheels; ++w) {
    WheelContact& c = contacts_[static_cast<size_t>(w)];
    staticLoad[static_cast<size_t>(w)] = chassis.staticLoad(w);
    // Both are read before the contact is overwritten. For a wheel that was in the air the old
    // compression is only the full-droop value, and dividing the jump from it by dt would give a
    // false damper speed.
    const double previous = c.compression;
    const bool was = c.grounded;
    const Vec3 origin = pos + rot * (wheelRestPosition(w) + Vec3{0, f(s.travelUp), 0});
    RaycastHit hit;
    if (!world.raycast(origin, -up, f(s.travelUp + s.travelDown + radius), hit, filter)) {
      c = {};
      // Full droop, so the anti-roll bar still sees a difference when only one wheel of the axle
      // has lifted.
      c.compression = -s.travelDown;
      continue;
    }
    c.grounded = true;
    // The ray starts travelUp above the resting wheel centre. With travelUp 0.1 m and radius 0.3
    // m, a hit at 0.4 m gives 0 and one at 0.35 m gives 0.05 m of compression.
    c.compression = s.travelUp - (hit.distance - radius);
    c.point = hit.point;
    c.normal = hit.normal;
    c.groundBody = hit.body;
    // Set on each hit so that the grip of the last surface does not carry over to ground without a
    // SurfaceGrip.
    c.grip = 1;
    if (hit.collider)
      if (const auto* surface = hit.collider->object().getComponent<SurfaceGrip>()) c.grip = surface->grip;
    // Landing, the wheel's speed toward the ground is the damper's; rolling on, the change
    // of compression.
    c.load = was ? (c.compression - previous) / dt : -static_cast<double>(body.pointVelocity(hit.point).dot(up));
  }
  // c.load holds the compression speed until here; now the forces, with the anti-roll bars.
  for (int axle = 0; axle < 2; ++axle) {
    WheelContact& left = contacts_[static_cast<size_t>(2 * axle)];
    WheelContact& right = contacts_[static_cast<size_t>(2 * axle + 1)];
    // Positive when the left side is compressed more; the two wheels get it with opposite signs.
    const double bar = s.antiRollRate * (left.compression - right.compression);
    for (int side = 0; side < 2; ++side) {
      WheelContact& c = side == 0 ? left : right;
      if (!c.grounded) continue;
      // The old c.load goes in as the compression speed and is replaced by the force in N, so this
      // may run only once per wheel and step.
      c.load = suspension_.force(staticLoad[static_cast<size_t>(2 * axle + side)], c.compression, c.load,
                                 side == 0 ? bar : -bar);
    }
  }
}

void PhysicsChassis::step(SimVehicleModel& model, RigidBody& body, PhysicsWorld& world, double dt) {
  const SceneObject& car = body.object();
  castWheels(car, body, world, dt);
  const Quat rot = car.rotation();
  const Vec3 right = rot.right(), up = rot.up(), ahead = rot.forward();
  const Vec3 v = body.velocity();
  std::array<SimVehicleModel::WheelGround, SimVehicleModel::kWheels> ground{};
  for (size_t w = 0; w < ground.size(); ++w) ground[w] = {contacts_[w].load, contacts_[w].grip};
  BodyVelocity local;
  // Velocity is taken along the car's own axes, so on a slope the model sees speed along the road
  // and not its horizontal part.
  local.x = v.dot(right);
  local.z = v.dot(ahead);
  local.yawRate = body.angularVelocity().dot(up);
  // The weight along the body's plane, when some wheel stands on the ground.
  PlaneVector gravity;
  if (std::any_of(contacts_.begin(), contacts_.end(), [](const WheelContact& c) { return c.grounded; })) {
    const Vec3 g = world.gravity() * f(settings_.chassis.mass);
    // Both parts are 0 on level ground. A 1000 kg car climbing a 10 degree slope under 9.81 m/s^2
    // gets about -1700 N along `ahead`.
    gravity = {g.dot(right), g.dot(ahead)};
  }
  model.setGroundUnderBody(ground, local, gravity);
  model.step(dt);

  for (int w = 0; w < SimVehicleModel::kWheels; ++w) {
    const WheelContact& c = contacts_[static_cast<size_t>(w)];
    if (!c.grounded) continue;
    const PlaneVector t = model.tyreForce(w);
    // The tyre pushes along the ground it stands on, whatever the body's own tilt.
    const Vec3 tyre = alongPlane(right * f(t.x) + ahead * f(t.z), c.normal);
    // The load acts along the ground's normal, not the body's up, so a bank or a bump also pushes
    // the car sideways.
    const Vec3 total = tyre + c.normal * f(c.load);
    body.addForceAtPosition(total, c.point);
    // The opposite force goes to the body underneath, except one that is destroyed or kinematic.
    if (c.groundBody && c.groundBody != &body && !c.groundBody->destroyed() && !c.groundBody->isKinematic())
      c.groundBody->addForceAtPosition(-total, c.point);
  }
  // Applied outside the wheel loop, so it also acts with all wheels in the air.
  const PlaneVector air = model.bodyForce();
  body.addForce(right * f(air.x) + ahead * f(air.z));
}

}  // namespace g51
