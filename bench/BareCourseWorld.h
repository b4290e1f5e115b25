#pragma once
// The course world written straight against Bullet, as one would without an engine, for the
// benchmarks that compare our frames with bare physics: the hill-loop course read from
// assets/course.json (height field, star triggers, checkpoint gates, showcase boxes), a
// btRaycastVehicle hatchback driven round the road by a scripted driver, optional chase cars
// (the game's police car in size and weight, thinking with the game's own ChaseLogic on the
// same road, so the floor's pack chases as ours does and makes the same kind of contacts),
// and the scan of contact manifolds for trigger entries. See physics_bench.cpp for what
// "tuned" adds. Shared by physics_bench.cpp and game_frame_bench.cpp.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/arcade/ChaseLogic.h"
#include "platform/arcade/ChaseRoute.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/physics/WorldRaycast.h"

namespace g51::bare {

inline constexpr float kStep = 0.02f;  // s, the game's fixed step
inline constexpr int kWarmUpSteps = 50;
inline constexpr int kMeasuredSteps = 3000;  // one minute of driving

// ---- the course ---------------------------------------------------------------------------

struct Gate {
  Vec3 position;
  float yawDeg;
  float width;
};

struct Course {
  int samplesX = 0, samplesZ = 0;
  float cellSize = 10;
  Vec3 origin;
  std::vector<float> heights;  // row by row, z major
  std::vector<Vec3> road;
  std::vector<Vec3> stars;
  std::vector<Gate> checkpoints;
  std::vector<Gate> showcase;
  Vec3 spawn, spawnDirection{0, 0, 1};
  bool loaded = false;
};

inline std::filesystem::path findCourseFile() {
  // The benchmark lives in <build>/bench; the course in <source>/assets. Walk up from the
  // executable and from the working directory until it turns up.
  std::error_code ec;
  std::vector<std::filesystem::path> starts = {std::filesystem::read_symlink("/proc/self/exe", ec).parent_path(),
                                               std::filesystem::current_path(ec)};
  for (auto dir : starts)
    for (int up = 0; up < 6 && !dir.empty(); ++up, dir = dir.parent_path()) {
      auto candidate = dir / "assets" / "course.json";
      if (std::filesystem::exists(candidate, ec)) return candidate;
      if (dir == dir.parent_path()) break;
    }
  return {};
}

inline Vec3 vec(const nlohmann::json& a) { return {a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>()}; }

inline Course loadCourse() {
  Course c;
  auto path = findCourseFile();
  if (path.empty()) return c;
  std::ifstream in(path);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) return c;
  const auto& t = j.at("terrain");
  c.cellSize = t.at("cellSize").get<float>();
  c.origin = {t.at("origin").at(0).get<float>(), 0, t.at("origin").at(1).get<float>()};
  const auto& rows = t.at("heights");
  c.samplesZ = static_cast<int>(rows.size());
  c.samplesX = c.samplesZ ? static_cast<int>(rows.at(0).size()) : 0;
  for (const auto& row : rows)
    for (const auto& h : row) c.heights.push_back(h.get<float>());
  for (const auto& p : j.at("road").at("points")) c.road.push_back(vec(p));
  for (const auto& s : j.at("stars"))
    if (c.stars.size() < 51) c.stars.push_back(vec(s.at("position")));
  for (const auto& g : j.at("checkpoints"))
    c.checkpoints.push_back({vec(g.at("position")), g.at("yaw").get<float>(), g.at("width").get<float>()});
  for (const auto& g : j.at("garage").at("cars")) c.showcase.push_back({vec(g.at("position")), g.at("yaw").get<float>(), 2});
  c.spawn = vec(j.at("spawn").at("position"));
  c.spawnDirection = vec(j.at("spawn").at("direction")).normalized();
  c.loaded = c.samplesX >= 2 && c.samplesZ >= 2 &&
             c.heights.size() == static_cast<size_t>(c.samplesX) * static_cast<size_t>(c.samplesZ) && !c.road.empty();
  return c;
}

inline const Course& course() {
  static const Course c = loadCourse();
  return c;
}

// The scripted driver both worlds share: aim at the road a few points ahead, ease off in bends,
// and hold a cruising speed, so both cars cover the same road in the same time (and so meet the
// same triggers) whatever their engines would make of a fixed throttle.
struct RoadDriver {
  static constexpr float kCruise = 20;  // m/s on the straights
  static constexpr float kBend = 12;    // m/s where the road turns away
  size_t next = 0;
  void steer(const Vec3& pos, const Vec3& forward, float speed, float& throttle, float& steering) {
    const auto& road = course().road;
    // Move the aim point along while the car is close to it.
    for (int guard = 0; guard < 8; ++guard) {
      Vec3 d = road[next] - pos;
      if (d.x * d.x + d.z * d.z > 18 * 18) break;
      next = (next + 1) % road.size();
    }
    Vec3 d = road[next] - pos;
    Vec3 right = Vec3::up().cross(forward);
    float bearing = std::atan2(d.dot(right), d.dot(forward)) * kRadToDeg;
    steering = clampf(bearing / 25.0f, -1, 1);
    const bool bend = std::fabs(bearing) > 35;
    throttle = speed > (bend ? kBend : kCruise) ? 0.0f : (bend ? 0.35f : 0.75f);
  }
};

// The recovery both worlds share, as a player pressing RESET CAR: a car stuck or on its side
// for two seconds is lifted 4 m, set upright on its heading and stopped; the driver then aims
// at the road from where the car is.
struct StuckWatch {
  static constexpr int kSteps = 100;      // 2 s of steps
  static constexpr float kLift = 4;       // m
  int steps = 0;
  Vec3 last;
  int resets = 0;
  /// Call once a step; true when the car is due for a reset (the count restarts).
  bool due(const Vec3& pos, const Vec3& up, float dt) {
    const bool slow = (pos - last).length() < 0.5f * dt;
    last = pos;
    steps = (slow || up.y < 0.3f) ? steps + 1 : 0;
    if (steps < kSteps) return false;
    steps = 0;
    ++resets;
    return true;
  }
};

inline size_t nearestRoadPoint(const Vec3& p) {
  const auto& road = course().road;
  size_t best = 0;
  float bestD = 1e30f;
  for (size_t i = 0; i < road.size(); ++i) {
    float d = (road[i] - p).lengthSquared();
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

// The road the chasers keep to while far, as the game gives its chasers.
inline const ChaseRoute& chaseRoute() {
  static const ChaseRoute r(course().road);
  return r;
}

inline int countTouching(btDispatcher& d) {
  int n = 0;
  for (int i = 0; i < d.getNumManifolds(); ++i) n += d.getManifoldByIndexInternal(i)->getNumContacts() > 0;
  return n;
}

inline Quat spawnRotation() { return Quat::lookRotation(course().spawnDirection, Vec3::up()); }

inline Vec3 chaseSpawn(int i) {
  // A grid behind the player's spawn, 8 m apart.
  Vec3 back = course().spawnDirection * -1.0f;
  Vec3 side = Vec3::up().cross(course().spawnDirection);
  return course().spawn + back * (10.0f + 8.0f * static_cast<float>(i / 4)) +
         side * (static_cast<float>(i % 4) * 4.0f - 6.0f) + Vec3{0, 1.0f, 0};
}
// ---- bare Bullet --------------------------------------------------------------------------

inline btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The same fix as HeightFieldCollider: rays through processAllTriangles.
class ConsistentHeightfield : public btHeightfieldTerrainShape {
 public:
  ConsistentHeightfield(int w, int l, const float* data, float lo, float hi)
      : btHeightfieldTerrainShape(w, l, data, lo, hi, 1, false) {
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
  }
};

// What a careful bare program would add, the fixes our layer makes to its wheel rays: rays
// that skip triggers and the own chassis, one search of the world per car and step for all
// its wheels' rays (the candidates round them all, each ray then tested against those whose
// bounds it crosses), and boxes met by an exact test. The last two are our layer's own ray
// code (WorldRaycast), so both sides do the same work per ray.
class FilteredRaycaster : public btVehicleRaycaster {
 public:
  FilteredRaycaster(btDynamicsWorld* world, const btCollisionObject* chassis, const long* stepCount)
      : world_(world), chassis_(chassis), stepCount_(stepCount) {}
  /// The vehicle whose wheels cast through this raycaster (it is made after the raycaster).
  void serve(const btRaycastVehicle* vehicle) { vehicle_ = vehicle; }

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    Ray ray(from, to, chassis_);
    // The vehicle places every wheel before it casts the first one, so on the step's first
    // ray all the rays of the step are known.
    if (*stepCount_ != searchedAt_ && vehicle_) {
      searchedAt_ = *stepCount_;
      btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
      for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const btWheelInfo& w = vehicle_->getWheelInfo(i);
        const btVector3 top = w.m_raycastInfo.m_hardPointWS;
        const btVector3 end = top + w.m_raycastInfo.m_wheelDirectionWS * (w.getSuspensionRestLength() + w.m_wheelsRadius);
        lo.setMin(top);
        lo.setMin(end);
        hi.setMax(top);
        hi.setMax(end);
      }
      g51::collectRayCandidates(*world_, lo, hi, ray, candidates_);
    }
    g51::raycastCandidates(candidates_, from, to, ray);
    if (!ray.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(ray.m_collisionObject);
    if (!body) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }

 private:
  struct Ray : btCollisionWorld::ClosestRayResultCallback {
    Ray(const btVector3& a, const btVector3& b, const btCollisionObject* skip) : ClosestRayResultCallback(a, b), skip_(skip) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
      auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
      return o != skip_ && o->hasContactResponse() && ClosestRayResultCallback::needsCollision(p);
    }
    const btCollisionObject* skip_;
  };
  btDynamicsWorld* world_;
  const btCollisionObject* chassis_;
  const long* stepCount_;
  const btRaycastVehicle* vehicle_ = nullptr;
  long searchedAt_ = -1;
  std::vector<const btCollisionObject*> candidates_;
};

class BareWorld {
 public:
  BareWorld(int chaseCars, bool tuned) : tuned_(tuned) {
    const Course& c = course();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
    world_->setGravity({0, -9.81f, 0});
    if (tuned) world_->setForceUpdateAllAabbs(false);
    heights_ = c.heights;
    float lo = *std::min_element(heights_.begin(), heights_.end());
    float hi = *std::max_element(heights_.begin(), heights_.end());
    auto terrain = std::make_unique<ConsistentHeightfield>(c.samplesX, c.samplesZ, heights_.data(), lo, hi);
    terrain->setUseDiamondSubdivision(true);
    terrain->setLocalScaling({c.cellSize, 1, c.cellSize});
    btTransform t(btQuaternion::getIdentity(),
                  bt(c.origin + Vec3{0.5f * static_cast<float>(c.samplesX - 1) * c.cellSize, 0.5f * (lo + hi),
                                     0.5f * static_cast<float>(c.samplesZ - 1) * c.cellSize}));
    addStaticBody(std::move(terrain), t);
    starShape_ = std::make_unique<btSphereShape>(1.5f);
    for (const Vec3& s : c.stars) addTrigger(starShape_.get(), btTransform(btQuaternion::getIdentity(), bt(s)));
    for (const Gate& g : c.checkpoints) {
      gateShapes_.push_back(std::make_unique<btBoxShape>(btVector3(g.width * 0.5f, 3, 1)));
      btQuaternion q(btVector3(0, 1, 0), g.yawDeg * kDegToRad);
      addTrigger(gateShapes_.back().get(), btTransform(q, bt(g.position + Vec3{0, 3, 0})));
    }
    showShape_ = std::make_unique<btBoxShape>(btVector3(0.9f, 0.7f, 2.1f));
    for (const Gate& g : c.showcase) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(showShape_.get());
      o->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), g.yawDeg * kDegToRad), bt(g.position + Vec3{0, 0.7f, 0})));
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      world_->addCollisionObject(o.get());
      if (tuned_) o->forceActivationState(ISLAND_SLEEPING);
      statics_.push_back(std::move(o));
    }
    player_ = addCar(c.spawn + Vec3{0, 0.3f, 0});
    player_->driver.next = (nearestRoadPoint(c.spawn) + 2) % c.road.size();
    for (int i = 0; i < chaseCars; ++i) addCar(chaseSpawn(i));
  }
  ~BareWorld() {
    for (auto& car : cars_) {
      world_->removeAction(car->vehicle.get());
      world_->removeRigidBody(car->chassis.get());
    }
    for (auto& b : bodies_) world_->removeRigidBody(b.get());
    for (auto& o : statics_) world_->removeCollisionObject(o.get());
  }

  double timedStep() {
    recover();
    auto t0 = std::chrono::steady_clock::now();
    for (auto& car : cars_) drive(*car);
    ++steps_;
    world_->stepSimulation(kStep, 0);
    collectEntries();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
  }
  long entries() const { return entries_; }
  float playerSpeed() const { return player_->vehicle->getCurrentSpeedKmHour() / 3.6f; }
  int resets() const { return watch_.resets; }
  Vec3 playerPosition() const { return fromBt(player_->chassis->getWorldTransform().getOrigin()) - com(); }
  /// m, the chasers' mean distance from the player.
  float meanChaserDistance() const {
    float sum = 0;
    for (size_t i = 1; i < cars_.size(); ++i)
      sum += (cars_[i]->chassis->getWorldTransform().getOrigin() - player_->chassis->getWorldTransform().getOrigin()).length();
    return cars_.size() > 1 ? sum / static_cast<float>(cars_.size() - 1) : 0.0f;
  }
  /// Contact manifolds holding a contact now: the collision work the pack makes.
  int touchingPairs() { return countTouching(dispatcher_); }

 private:
  long steps_ = 0;  ///< steps begun, for the wheel raycasters' one search per step
  struct Car {
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btBoxShape> body, roof;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> chassis;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRaycastVehicle::btVehicleTuning tuning;
    RoadDriver driver;
    bool chaser = false;
    ChaseLogic chase;  ///< a chaser's decisions: the game's own chase logic
    float engineForce = 2500;  ///< N per driven wheel at full throttle
  };

  void addStaticBody(std::unique_ptr<btCollisionShape> shape, const btTransform& t) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
    info.m_startWorldTransform = t;
    auto b = std::make_unique<btRigidBody>(info);
    world_->addRigidBody(b.get());
    bodies_.push_back(std::move(b));
    shapes_.push_back(std::move(shape));
  }
  void addTrigger(btCollisionShape* shape, const btTransform& t) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(t);
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world_->addCollisionObject(o.get());
    if (tuned_) o->forceActivationState(ISLAND_SLEEPING);
    statics_.push_back(std::move(o));
  }

  // A car's build: the player's is the hatchback, a chaser the police car of the game's
  // chase cars, so both packs are the same size and weight.
  struct Build {
    btVector3 bodyHalf, bodyAt, roofHalf, roofAt, com;
    float mass, radius, halfTrack, axle, engineForce;
  };
  static Build hatchback() {
    return {{0.83f, 0.35f, 1.83f}, {0, 0.62f, 0}, {0.72f, 0.25f, 1.15f}, {0, 1.2f, -0.3f}, {0, 0.36f, 0.1f},
            1050, 0.33f, 0.8f, 1.2f, 2500};
  }
  static Build policeCar() {
    return {{0.88f, 0.32f, 2.2f}, {0, 0.6f, 0}, {0.8f, 0.25f, 1.15f}, {0, 1.17f, -0.2f}, {0, 0.37f, 0},
            1400, 0.34f, 0.84f, 1.35f, 2500 * 1400 / 1050.0f};
  }

  Car* addCar(const Vec3& at) {
    auto car = std::make_unique<Car>();
    Car& c = *car;
    c.chaser = !cars_.empty();
    const Build k = c.chaser ? policeCar() : hatchback();
    c.engineForce = k.engineForce;
    // Body and roof boxes over a low centre of mass, four wheels.
    c.shape = std::make_unique<btCompoundShape>();
    c.body = std::make_unique<btBoxShape>(k.bodyHalf);
    c.roof = std::make_unique<btBoxShape>(k.roofHalf);
    const btVector3 com = k.com;
    c.shape->addChildShape(btTransform(btQuaternion::getIdentity(), k.bodyAt - com), c.body.get());
    c.shape->addChildShape(btTransform(btQuaternion::getIdentity(), k.roofAt - com), c.roof.get());
    const float mass = k.mass;
    btVector3 inertia;
    c.shape->calculateLocalInertia(mass, inertia);
    btTransform start(btQuaternion(btVector3(0, 1, 0), std::atan2(course().spawnDirection.x, course().spawnDirection.z)),
                      bt(at) + com);
    c.motion = std::make_unique<btDefaultMotionState>(start);
    c.chassis = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, c.motion.get(), c.shape.get(), inertia));
    c.chassis->setActivationState(DISABLE_DEACTIVATION);
    world_->addRigidBody(c.chassis.get());
    FilteredRaycaster* filtered = nullptr;
    if (tuned_) {
      auto r = std::make_unique<FilteredRaycaster>(world_.get(), c.chassis.get(), &steps_);
      filtered = r.get();
      c.raycaster = std::move(r);
    } else {
      c.raycaster = std::make_unique<btDefaultVehicleRaycaster>(world_.get());
    }
    c.tuning.m_suspensionStiffness = 30;
    c.tuning.m_suspensionDamping = 4.4f;
    c.tuning.m_suspensionCompression = 2.3f;
    c.tuning.m_frictionSlip = 1.6f;
    c.tuning.m_maxSuspensionTravelCm = 32;
    c.vehicle = std::make_unique<btRaycastVehicle>(c.tuning, c.chassis.get(), c.raycaster.get());
    if (filtered) filtered->serve(c.vehicle.get());
    c.vehicle->setCoordinateSystem(0, 1, 2);
    const float radius = k.radius, rest = 0.32f;
    for (int i = 0; i < 4; ++i) {
      bool front = i < 2;
      btVector3 point((i % 2 ? k.halfTrack : -k.halfTrack), radius + 0.14f, front ? k.axle : -k.axle);
      c.vehicle->addWheel(point - com, btVector3(0, -1, 0), btVector3(-1, 0, 0), rest, radius, c.tuning, front);
    }
    world_->addVehicle(c.vehicle.get());
    cars_.push_back(std::move(car));
    return cars_.back().get();
  }

  static Vec3 com() { return {0, 0.36f, 0.1f}; }  // m, the chassis' centre of mass above its origin

  // Not timed, like the scripted driver's arithmetic: a reset is the player's doing.
  void recover() {
    const btTransform& t = player_->chassis->getWorldTransform();
    if (!watch_.due(fromBt(t.getOrigin()), fromBt(t.getBasis().getColumn(1)), kStep)) return;
    const Vec3 forward = fromBt(t.getBasis().getColumn(2));
    const float yaw = std::atan2(forward.x, forward.z);
    btTransform lifted(btQuaternion(btVector3(0, 1, 0), yaw), t.getOrigin() + btVector3(0, StuckWatch::kLift, 0));
    player_->chassis->setWorldTransform(lifted);
    player_->motion->setWorldTransform(lifted);
    player_->chassis->setLinearVelocity({0, 0, 0});
    player_->chassis->setAngularVelocity({0, 0, 0});
    player_->vehicle->resetSuspension();
    player_->driver.next = (nearestRoadPoint(fromBt(lifted.getOrigin())) + 2) % course().road.size();
  }

  void drive(Car& c) {
    const btTransform& t = c.chassis->getWorldTransform();
    Vec3 pos = fromBt(t.getOrigin());
    Vec3 fwd = fromBt(t.getBasis().getColumn(2));
    float throttle = 0, steering = 0;
    if (c.chaser) {
      driveChaser(c, pos, fwd, Vec3::up().cross(fwd));
      return;
    }
    c.driver.steer(pos, fwd, c.vehicle->getCurrentSpeedKmHour() / 3.6f, throttle, steering);
    for (int i = 0; i < 2; ++i) c.vehicle->setSteeringValue(steering * 0.5f, i);
    for (int i = 2; i < 4; ++i) c.vehicle->applyEngineForce(throttle * 2500.0f, i);
  }

  // A chaser thinks as the game's do (ChaseLogic, on the same road) and plays its answer
  // through Bullet's vehicle: brake-reverses as the game's chase cars, the catch-up push as a
  // force at the centre of mass.
  void driveChaser(Car& c, const Vec3& pos, const Vec3& fwd, const Vec3& right) {
    ChaseLogic::Situation s;
    s.position = pos;
    s.forward = fwd;
    s.right = right;
    s.forwardSpeed = c.vehicle->getCurrentSpeedKmHour() / 3.6f;
    int grounded = 0;
    for (int i = 0; i < c.vehicle->getNumWheels(); ++i) grounded += c.vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
    s.grounded = grounded > 0;
    s.target = fromBt(player_->chassis->getWorldTransform().getOrigin());
    s.targetSpeed = player_->chassis->getLinearVelocity().length();
    s.route = &chaseRoute();
    s.dt = kStep;
    const ChaseLogic::Controls k = c.chase.decide(s);
    const bool reverse = k.brake > 0.1f && k.throttle < 0.1f && s.forwardSpeed < 0.8f;
    const float engine = reverse ? -k.brake : k.throttle;
    const float brake = reverse ? 0.0f : k.brake * 60.0f;
    for (int i = 0; i < 2; ++i) {
      c.vehicle->setSteeringValue(k.steering * 0.5f, i);
      c.vehicle->setBrake(brake, i);
    }
    for (int i = 2; i < 4; ++i) {
      c.vehicle->applyEngineForce(engine * c.engineForce, i);
      c.vehicle->setBrake(brake + k.handbrake * 60.0f, i);
    }
    if (k.push > 0) c.chassis->applyCentralForce(bt(fwd * (k.push / c.chassis->getInvMass())));
  }

  void collectEntries() {
    std::set<std::pair<const void*, const void*>> now;
    const int n = dispatcher_.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      const btCollisionObject *a = m->getBody0(), *b = m->getBody1();
      if (a->hasContactResponse() == b->hasContactResponse()) continue;
      const void* trigger = a->hasContactResponse() ? b : a;
      const void* other = a->hasContactResponse() ? a : b;
      now.insert({trigger, other});
    }
    for (const auto& p : now)
      if (!inside_.count(p)) ++entries_;
    inside_.swap(now);
  }

  bool tuned_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<float> heights_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::unique_ptr<btSphereShape> starShape_;
  std::vector<std::unique_ptr<btBoxShape>> gateShapes_;
  std::unique_ptr<btBoxShape> showShape_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<Car>> cars_;
  Car* player_ = nullptr;
  std::set<std::pair<const void*, const void*>> inside_;
  long entries_ = 0;
  StuckWatch watch_;
};

// ---- measuring ----------------------------------------------------------------------------

struct Figures {
  double first = 0;   // us, the very first step
  double median = 0;  // us
  double mean = 0;    // us
};

template <class World>
Figures measure(World& w, int steps = kMeasuredSteps) {
  Figures f;
  f.first = w.timedStep();
  for (int i = 1; i < kWarmUpSteps; ++i) w.timedStep();
  std::vector<double> samples;
  samples.reserve(static_cast<size_t>(steps));
  for (int i = 0; i < steps; ++i) samples.push_back(w.timedStep());
  double sum = 0;
  for (double s : samples) sum += s;
  f.mean = sum / static_cast<double>(samples.size());
  std::sort(samples.begin(), samples.end());
  f.median = samples[samples.size() / 2];
  return f;
}

// Several fresh worlds, the best median: a busy machine only ever makes a run slower.
template <class Make>
Figures bestOf(int runs, Make make) {
  Figures best;
  for (int r = 0; r < runs; ++r) {
    auto w = make();
    Figures f = measure(*w);
    if (r == 0 || f.median < best.median) best = f;
  }
  return best;
}

// The same for several kinds of world whose figures are compared: the runs take turns, so a
// busy spell of the machine hits each kind alike instead of whichever ran then.
template <class... Make>
std::vector<Figures> bestOfInTurns(int runs, Make... make) {
  std::vector<Figures> best(sizeof...(Make));
  for (int r = 0; r < runs; ++r) {
    size_t kind = 0;
    auto one = [&](auto& maker) {
      auto w = maker();
      Figures f = measure(*w);
      if (r == 0 || f.median < best[kind].median) best[kind] = f;
      ++kind;
    };
    (one(make), ...);
  }
  return best;
}
}  // namespace g51::bare
