// Cost of a physics step in the game's world: the hill-loop course (height-field ground,
// 51 star triggers, 70 checkpoint gates), four showcase cars standing in the garage as static
// boxes, and one car driving round the road under a scripted throttle and steering, at the
// game's fixed step of 50 Hz.
//
//   ours  the engine: Runtime scene, PhysicsWorld, colliders, the arcade VehicleController
//         with its engine, gearbox and assists; one step = every component's physics step,
//         the world step and the trigger dispatch, as the Runtime runs it, and the frame
//         hooks that keep the physics in step with the scene (the bodies' interpolation and
//         the colliders' check of whether their object moved), since the game pays them
//         for every step too
//   tuned the same world written straight against Bullet by a careful programmer: the
//         fixes our layer makes are open to it too (wheel rays that skip triggers and their
//         own chassis, one search of the world per car and step for its wheels' rays, boxes
//         met by an exact ray test, static objects asleep so they are not re-bounded every
//         step), a btRaycastVehicle, and a scan of the contact manifolds for trigger entries
//   stock the same bare world with Bullet's defaults (default raycaster, everything
//         re-bounded), kept for reference
//
// All use a height field whose rays meet the same triangles as its contacts (Bullet 3.24's
// own height-field ray walk disagrees with them; see HeightFieldCollider.cpp) so the cars
// drive on the same ground, the same scripted driver on the same road at the same cruising
// speed, and the same recovery when a car is stuck, so each covers the course and meets its
// triggers for the whole minute. The goals are ours / tuned, with the player's car alone and
// with 16 AI chase cars.
#include <benchmark/benchmark.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/CarCatalog.h"
#include "platform/arcade/CarBuilder.h"
#include "platform/arcade/ChaseDriver.h"
#include "platform/arcade/ChaseRoute.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "bench/BareCourseWorld.h"
#include "platform/runtime/EngineRuntime.h"

namespace {

using namespace g51;
using namespace g51::bare;


// ---- ours ---------------------------------------------------------------------------------

class ScriptedDriver : public Component {
 public:
  const char* className() const override { return "ScriptedDriver"; }
  void onStart() override {
    vehicle_ = object().getComponent<VehicleController>();
    road_.next = (nearestRoadPoint(object().position()) + 2) % course().road.size();
  }
  void onPhysicsStep() override {
    float throttle, steering;
    road_.steer(object().position(), object().forward(), vehicle_->speed(), throttle, steering);
    vehicle_->setThrottleInput(throttle);
    vehicle_->setSteeringInput(steering);
  }
  void aimFrom(const Vec3& p) { road_.next = (nearestRoadPoint(p) + 2) % course().road.size(); }

 private:
  VehicleController* vehicle_ = nullptr;
  RoadDriver road_;
};

// Stands in for the game's trigger handlers (star pickup, checkpoint count).
class EntryCounter : public Component {
 public:
  const char* className() const override { return "EntryCounter"; }
  void onTriggerEnter(Collider&) override { ++entries; }
  bool wantsFrameHooks() const override { return false; }  // as the game's star and gate handlers
  long entries = 0;
};

class OurWorld {
 public:
  explicit OurWorld(int chaseCars) {
    auto w = std::make_unique<PhysicsWorld>(rt_);
    world_ = w.get();
    rt_.setPhysics(std::move(w));
    rt_.time().setFixedDeltaTime(kStep);
    Scene& s = rt_.scene();
    const Course& c = course();
    s.beginBatch();
    SceneObject& ground = s.createObject("Terrain");
    ground.setPosition(c.origin);
    auto& hf = ground.addComponent<HeightFieldCollider>();
    hf.samplesX = c.samplesX;
    hf.samplesZ = c.samplesZ;
    hf.cellSize = c.cellSize;
    hf.heights = c.heights;
    for (size_t i = 0; i < c.stars.size(); ++i) {
      SceneObject& star = s.createObject("Star" + std::to_string(i + 1));
      star.setTag("Stars");
      star.setPosition(c.stars[i]);
      auto& sphere = star.addComponent<SphereCollider>();
      sphere.radius = 1.5f;
      sphere.isTrigger = true;
      star.addComponent<EntryCounter>();
    }
    for (size_t i = 0; i < c.checkpoints.size(); ++i) {
      const Gate& g = c.checkpoints[i];
      SceneObject& gate = s.createObject("Checkpoint" + std::to_string(i));
      gate.setPosition(g.position + Vec3{0, 3, 0});
      gate.setRotation(Quat::euler(0, g.yawDeg, 0));
      auto& box = gate.addComponent<BoxCollider>();
      box.size = {g.width, 6, 2};
      box.isTrigger = true;
      gate.addComponent<EntryCounter>();
    }
    for (size_t i = 0; i < c.showcase.size(); ++i) {
      const Gate& g = c.showcase[i];
      SceneObject& show = s.createObject("Showcase" + std::to_string(i));
      show.setPosition(g.position + Vec3{0, 0.7f, 0});
      show.setRotation(Quat::euler(0, g.yawDeg, 0));
      show.addComponent<BoxCollider>().size = {1.8f, 1.4f, 4.2f};
    }
    s.endBatch();
    // The game's own hatchback and chase car, from its car file.
    static const CarCatalog cars = CarCatalog::load(CarCatalog::defaultPath());
    const CarSpec hatchback = cars.cars[0], chase = cars.cars[CarCatalog::kChase];
    car_ = &s.instantiate([&](Scene& sc) -> SceneObject& { return CarBuilder::build(sc, hatchback); },
                          c.spawn + Vec3{0, 0.3f, 0}, spawnRotation());
    s.beginBatch();
    car_->addComponent<ScriptedDriver>();
    counter_ = &car_->addComponent<EntryCounter>();
    s.endBatch();
    // The chasers keep to the road while far, as the game's do.
    auto road = std::make_shared<const ChaseRoute>(course().road);
    for (int i = 0; i < chaseCars; ++i) {
      SceneObject& chaser = s.instantiate([&](Scene& sc) -> SceneObject& { return CarBuilder::build(sc, chase); },
                                          chaseSpawn(i), spawnRotation());
      auto* ai = chaser.getComponent<ChaseDriver>();
      ai->target = car_;
      ai->route = road;
      chasers_.push_back(&chaser);
    }
    rt_.frame(0);  // start pass, no physics yet
  }

  /// One physics step as the Runtime runs it, with the frame hooks that sync the physics
  /// (every component in this scene is a physics one); the reset is not timed.
  double timedStep() {
    Scene& s = rt_.scene();
    recover();
    auto t0 = std::chrono::steady_clock::now();
    s.runPhysicsStep();
    world_->step(kStep);
    world_->dispatchTriggerEvents(s);
    s.runUpdate();
    s.runLateUpdate();
    world_->afterUpdates();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
  }
  /// One whole frame of one physics step (updates, late updates, removals included).
  double timedFrame() {
    auto t0 = std::chrono::steady_clock::now();
    rt_.frame(kStep);
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
  }
  btDiscreteDynamicsWorld& bullet() { return world_->bullet(); }
  int resets() const { return watch_.resets; }
  Vec3 carPosition() const { return car_->position(); }
  long carEntries() const { return counter_->entries; }
  float carSpeed() const { return car_->getComponent<VehicleController>()->speed(); }
  float meanChaserDistance() const {
    float sum = 0;
    for (SceneObject* c : chasers_) sum += Vec3::distance(c->position(), car_->position());
    return chasers_.empty() ? 0.0f : sum / static_cast<float>(chasers_.size());
  }
  int touchingPairs() { return countTouching(*bullet().getDispatcher()); }

 private:
  void recover() {
    if (!watch_.due(car_->position(), car_->up(), kStep)) return;
    const Vec3 f = car_->forward();
    auto* body = car_->getComponent<RigidBody>();
    body->teleport(car_->position() + Vec3{0, StuckWatch::kLift, 0},
                   Quat::euler(0, std::atan2(f.x, f.z) * kRadToDeg, 0));
    body->setVelocity({});
    body->setAngularVelocity({});
    car_->getComponent<ScriptedDriver>()->aimFrom(car_->position());
  }

  EngineRuntime rt_;
  StuckWatch watch_;
  PhysicsWorld* world_ = nullptr;
  SceneObject* car_ = nullptr;
  std::vector<SceneObject*> chasers_;
  EntryCounter* counter_ = nullptr;
};


void BM_OursStep(benchmark::State& state) {
  OurWorld w(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmUpSteps; ++i) w.timedStep();
  for (auto _ : state) w.timedStep();
}
BENCHMARK(BM_OursStep)->Arg(0)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_BareStep(benchmark::State& state) {
  BareWorld w(static_cast<int>(state.range(0)), false);
  for (int i = 0; i < kWarmUpSteps; ++i) w.timedStep();
  for (auto _ : state) w.timedStep();
}
BENCHMARK(BM_BareStep)->Arg(0)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_TunedStep(benchmark::State& state) {
  BareWorld w(static_cast<int>(state.range(0)), true);
  for (int i = 0; i < kWarmUpSteps; ++i) w.timedStep();
  for (auto _ : state) w.timedStep();
}
BENCHMARK(BM_TunedStep)->Arg(0)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!course().loaded) {
    std::printf("physics.course: missing (goal: assets/course.json found above the benchmark)\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const int runs = 5;
  const std::vector<Figures> alone = bestOfInTurns(
      runs, [] { return std::make_unique<OurWorld>(0); }, [] { return std::make_unique<BareWorld>(0, false); },
      [] { return std::make_unique<BareWorld>(0, true); });
  const Figures ours = alone[0], bare = alone[1], tuned = alone[2];
  std::printf("physics.step_ours: %.2f us (goal: none, reference; median per 20 ms step, one car, 121 triggers)\n",
              ours.median);
  std::printf("physics.step_bare: %.2f us (goal: none, reference; the same world on stock Bullet)\n", bare.median);
  std::printf("physics.step_ratio: %.3f x (goal: none, reference; ours / stock bare)\n", ours.median / bare.median);
  std::printf("physics.step_bare_tuned: %.2f us (goal: none, reference; bare with our layer's wheel-ray fixes and "
              "sleeping statics)\n",
              tuned.median);
  std::printf("physics.step_ratio_vs_tuned: %.3f x (goal: <= 1.15; ours / tuned bare)\n",
              ours.median / tuned.median);
  std::printf("physics.first_step_ours: %.1f us (goal: none, reference; %.1f x a normal step)\n", ours.first,
              ours.first / ours.median);
  std::printf("physics.first_step_bare: %.1f us (goal: none, reference; %.1f x a normal step)\n", bare.first,
              bare.first / bare.median);
  {
    OurWorld w(0);
    Figures frame;
    std::vector<double> samples;
    for (int i = 0; i < kWarmUpSteps; ++i) w.timedFrame();
    for (int i = 0; i < kMeasuredSteps; ++i) samples.push_back(w.timedFrame());
    std::sort(samples.begin(), samples.end());
    std::printf("physics.frame_ours: %.2f us (goal: none, reference; a whole frame of one step, updates included)\n",
                samples[samples.size() / 2]);
  }
  for (int chasers : {1, 4, 16}) {
    const std::vector<Figures> chase = bestOfInTurns(
        runs, [&] { return std::make_unique<OurWorld>(chasers); },
        [&] { return std::make_unique<BareWorld>(chasers, false); },
        [&] { return std::make_unique<BareWorld>(chasers, true); });
    const Figures o = chase[0], b = chase[1], bt = chase[2];
    std::printf("physics.step_ours_%dchase: %.2f us (goal: none, reference; %.2f us per extra car)\n", chasers,
                o.median, (o.median - ours.median) / chasers);
    std::printf("physics.step_bare_%dchase: %.2f us (goal: none, reference; ratio %.3f x, tuned bare %.2f us)\n",
                chasers, b.median, o.median / b.median, bt.median);
    // The most chase cars a scene holds: what the engine adds must not grow with them.
    if (chasers == 16)
      std::printf("physics.step_16chase_ratio_vs_tuned: %.3f x (goal: <= 1.15; ours / tuned bare, 16 chase cars)\n",
                  o.median / bt.median);
  }
  for (int chasers : {0, 16}) {
    // Re-bounding every object each step (Bullet's default) against re-bounding only what
    // moves, in the same world, in alternating blocks so the cars' wanderings cancel out.
    OurWorld w(chasers);
    for (int i = 0; i < kWarmUpSteps; ++i) w.timedStep();
    std::vector<double> movingOnly, all;
    for (int block = 0; block < 30; ++block) {
      bool everything = block % 2 == 1;
      w.bullet().setForceUpdateAllAabbs(everything);
      for (int i = 0; i < 100; ++i) (everything ? all : movingOnly).push_back(w.timedStep());
    }
    std::sort(movingOnly.begin(), movingOnly.end());
    std::sort(all.begin(), all.end());
    std::printf("physics.step_ours_%dchase_rebound: %.2f us moving only, %.2f us all (goal: none, reference; "
                "same world, alternating)\n",
                chasers, movingOnly[movingOnly.size() / 2], all[all.size() / 2]);
  }
  {
    // The floors are fair only if the drives are alike: both went round, met about as many
    // triggers, and were seldom stuck.
    OurWorld w(0);
    BareWorld b(0, true);
    for (int i = 0; i < kWarmUpSteps + kMeasuredSteps; ++i) {
      w.timedStep();
      b.timedStep();
    }
    std::printf("physics.drive_check: %ld entries ours, %ld tuned bare (goal: none, reference; %.1f / %.1f m/s at "
                "the end, %d / %d resets, %.0f m apart)\n",
                w.carEntries(), b.entries(), w.carSpeed(), b.playerSpeed(), w.resets(), b.resets(),
                (w.carPosition() - b.playerPosition()).length());
  }
  {
    // With 16 chasers both packs should chase alike: about as close to the player, making
    // about as many contacts.
    OurWorld w(16);
    BareWorld b(16, true);
    double ourPairs = 0, barePairs = 0, ourDist = 0, bareDist = 0;
    for (int i = 0; i < kWarmUpSteps + kMeasuredSteps; ++i) {
      w.timedStep();
      b.timedStep();
      ourPairs += w.touchingPairs();
      barePairs += b.touchingPairs();
      ourDist += w.meanChaserDistance();
      bareDist += b.meanChaserDistance();
    }
    const double n = kWarmUpSteps + kMeasuredSteps;
    std::printf("physics.chase_check: %.1f touching pairs ours, %.1f tuned bare (goal: none, reference; chasers "
                "%.0f / %.0f m from the player on average)\n",
                ourPairs / n, barePairs / n, ourDist / n, bareDist / n);
  }
  return 0;
}
