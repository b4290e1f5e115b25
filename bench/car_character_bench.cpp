// What sets the four cars of the game apart, measured as a magazine would, each car built
// from assets/cars.json exactly as the game builds it (CarBuilder, the driving aids on and
// automatic gears, as on a fresh install) and driven by a script at the game's 50 Hz step:
//
//   zero_to_60      s from rest to 60 mph on level ground, full throttle, the boost held on
//                   a car that has one
//   top_speed       mph, the fastest in 70 s of full throttle on the level (no boost: it
//                   lasts seconds, the top speed is what the car holds)
//   stop_from_60    m from 60 mph to a stop under full brake
//   turning_circle  m, the diameter of the path of the car's centre at full lock, held at
//                   walking pace (4 m/s)
//   grass_stop_from_60 m, the same stop on level grass (the course's grass grip,
//                   CourseBuilder::kGrassTyreGrip): there the tyres' grip sets it, not the brakes
//   grass_stop_kept %, stop_from_60 / grass_stop_from_60: how much of its stopping power on
//                   the road a car keeps on grass (100: the grass makes no difference)
//   rough_ground    s to cross 250 m of bumpy grass (bumps up to about 0.45 m, 2-6 m apart)
//                   from rest at full throttle, steered straight
//   shoved_by_chaser m the standing car is moved when the chase car rolls into its side at
//                   15 m/s (54 km/h); the truck is the hardest to push
//
// The goals say which car has which character: the muscle car the fastest (and quick off
// the line with its boost), the truck the slowest to 60, the hatchback the tightest to turn,
// the buggy the quickest over the rough and the
// surest on grass. A goal like "< 1x car.MuscleCar.top_speed" is met
// only when the figure is below the muscle car's.
//
// Then the time trial as a player meets it: the game scene on the shipped course, the
// hatchback driven round the road at the course's usual speed (the benchmark road driver's
// cruising speeds, bench/BareCourseWorld.h) for three minutes with an endless clock. A gate
// adds 6 s; the figure is what a gate gives minus what reaching it took, on average.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/scenes/CarCatalog.h"
#include "app/scenes/Course.h"
#include "app/scenes/CourseBuilder.h"
#include "app/scenes/GameContent.h"
#include "bench/BareCourseWorld.h"
#include "bench/TrialDriver.h"
#include "game/drive/CheckPoints.h"
#include "platform/arcade/CarBuilder.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/runtime/EngineRuntime.h"

using namespace g51;

namespace {

constexpr float kStep = 0.02f;        // s, the game's physics step
constexpr float kMph = 2.23694f;      // mph per m/s
constexpr float kSixtyMph = 60 / kMph;
constexpr float kRamSpeed = 15;       // m/s, the chase car into the standing car's side

/// Ground as a height field whose origin corner is at (x0, 0, z0).
struct Ground {
  int samplesX = 0, samplesZ = 0;
  float cell = 1;
  float x0 = 0, z0 = 0;
  float tyreGrip = 1;  ///< the surface's Collider::tyreGrip
  std::function<float(float x, float z)> height = [](float, float) { return 0.0f; };
};

/// A level stretch 200 m wide and 6 km long, the car starting 100 m into it.
Ground level() {
  Ground g;
  g.samplesX = 11;
  g.samplesZ = 301;
  g.cell = 20;
  g.x0 = -100;
  g.z0 = -100;
  return g;
}

/// The level stretch as grass of the course's grip.
Ground grass() {
  Ground g = level();
  g.tyreGrip = CourseBuilder::kGrassTyreGrip;
  return g;
}

/// Level ground with a rough patch from z = 0 to 260 m: bumps of two crossing waves, about
/// 0.45 m from trough to crest, the kind of meadow a player cuts across.
Ground rough() {
  Ground g;
  g.samplesX = 81;
  g.samplesZ = 801;
  g.cell = 0.5f;
  g.x0 = -20;
  g.z0 = -40;
  g.height = [](float x, float z) {
    if (z < 0 || z > 260) return 0.0f;
    const float fade = std::min(1.0f, std::min(z, 260 - z) / 5);
    return fade * (0.10f * std::sin(z * 1.9f + x * 0.35f) + 0.07f * std::sin(z * 1.1f - x * 0.8f) +
                   0.05f * std::sin(z * 3.1f) + 0.22f);
  };
  return g;
}

/// One car of the catalog alone on the ground, at rest at the origin facing +z.
class TestDrive {
 public:
  TestDrive(const CarSpec& model, const Ground& ground) {
    auto world = std::make_unique<PhysicsWorld>(rt_);
    rt_.setPhysics(std::move(world));
    rt_.time().setFixedDeltaTime(kStep);
    {
      Scene::Batch batch(rt_.scene());
      SceneObject& g = rt_.scene().createObject("Ground");
      g.setPosition({ground.x0, 0, ground.z0});
      auto& hf = g.addComponent<HeightFieldCollider>();
      hf.samplesX = ground.samplesX;
      hf.samplesZ = ground.samplesZ;
      hf.cellSize = ground.cell;
      hf.tyreGrip = ground.tyreGrip;
      hf.heights.resize(static_cast<size_t>(ground.samplesX) * static_cast<size_t>(ground.samplesZ));
      for (int z = 0; z < ground.samplesZ; ++z)
        for (int x = 0; x < ground.samplesX; ++x)
          hf.heights[static_cast<size_t>(z * ground.samplesX + x)] =
              ground.height(ground.x0 + static_cast<float>(x) * ground.cell, ground.z0 + static_cast<float>(z) * ground.cell);
    }
    car_ = &rt_.scene().instantiate([model](Scene& s) -> SceneObject& { return CarBuilder::build(s, model); },
                                    {0, 0.05f, 0}, Quat::identity());
    vc_ = car_->getComponent<VehicleController>();
    vc_->brakeReverses = true;  // what the game sets with automatic gears
    run(1.5f, [] { return true; });  // settle onto the springs
  }

  VehicleController& vc() { return *vc_; }
  /// Another car of the catalog at `at`, facing along `heading` (unit, level) at `speed`.
  SceneObject& add(const CarSpec& model, const Vec3& at, const Vec3& heading, float speed) {
    SceneObject& other = rt_.scene().instantiate(
        [model](Scene& s) -> SceneObject& { return CarBuilder::build(s, model); }, at,
        Quat::euler(0, std::atan2(heading.x, heading.z) * kRadToDeg, 0));
    rt_.frame(kStep);
    other.getComponent<RigidBody>()->setVelocity(heading * speed);
    return other;
  }
  Vec3 position() const { return car_->position(); }
  float time() const { return time_; }

  /// Steps until `keepGoing` says stop or `seconds` have passed; true when it stopped.
  bool run(float seconds, const std::function<bool()>& keepGoing) {
    for (float t = 0; t < seconds; t += kStep) {
      if (!keepGoing()) return true;
      rt_.frame(kStep);
      time_ += kStep;
    }
    return false;
  }
  /// Holds the car's heading along +z, as a driver keeping it straight would.
  void steerStraight() {
    const Vec3 f = car_->forward();
    const float heading = std::atan2(f.x, f.z);  // rad, positive: nose to the right
    const float drift = car_->position().x;
    vc_->setSteeringInput(std::clamp(-heading * 3 - drift * 0.05f, -1.0f, 1.0f));
  }

 private:
  EngineRuntime rt_;
  SceneObject* car_ = nullptr;
  VehicleController* vc_ = nullptr;
  float time_ = 0;
};

struct CarFigures {
  float zeroTo60 = -1, topSpeed = -1, stopFrom60 = -1, turningCircle = -1, grassStopFrom60 = -1, rough = -1, shoved = -1;
};

float zeroTo60(const CarSpec& model, const Ground& ground = level()) {
  TestDrive d(model, ground);
  const float start = d.time();
  d.vc().setThrottleInput(1);
  d.vc().boost = model.engine.maxBoost > 0;
  const bool reached = d.run(40, [&] {
    d.steerStraight();
    return d.vc().speed() < kSixtyMph;
  });
  return reached ? d.time() - start : -1;
}

float topSpeed(const CarSpec& model) {
  TestDrive d(model, level());
  d.vc().setThrottleInput(1);
  float fastest = 0;
  d.run(70, [&] {
    d.steerStraight();
    fastest = std::max(fastest, d.vc().speed());
    return true;
  });
  return fastest * kMph;
}

float stopFrom60(const CarSpec& model, const Ground& ground = level()) {
  TestDrive d(model, ground);
  d.vc().setThrottleInput(1);
  if (!d.run(40, [&] {
        d.steerStraight();
        return d.vc().speed() < kSixtyMph;
      }))
    return -1;
  const Vec3 from = d.position();
  d.vc().setThrottleInput(0);
  d.vc().boost = false;
  d.vc().setBrakeInput(1);
  // Stopped: slower than 0.3 m/s, before the brake turns into reverse.
  if (!d.run(20, [&] {
        d.steerStraight();
        return d.vc().forwardSpeed() > 0.3f;
      }))
    return -1;
  const Vec3 to = d.position();
  return std::hypot(to.x - from.x, to.z - from.z);
}

float turningCircle(const CarSpec& model) {
  TestDrive d(model, level());
  d.vc().setSteeringInput(1);
  auto holdPace = [&] {
    d.vc().setThrottleInput(d.vc().speed() < 4 ? 0.5f : 0.0f);
    return true;
  };
  d.run(6, holdPace);  // into the circle
  std::vector<Vec3> path;
  d.run(12, [&] {
    holdPace();
    path.push_back(d.position());
    return true;
  });
  float widest = 0;
  for (size_t i = 0; i < path.size(); i += 5)
    for (size_t j = i + 5; j < path.size(); j += 5)
      widest = std::max(widest, std::hypot(path[i].x - path[j].x, path[i].z - path[j].z));
  return widest;
}

float shovedByChaser(const CarSpec& model, const CarSpec& chaser) {
  TestDrive d(model, level());
  const Vec3 from = d.position();
  SceneObject& other = d.add(chaser, {-12, 0.05f, 0}, {1, 0, 0}, kRamSpeed);
  // Nobody at the chaser's wheel: it rolls into the car's side and both come to rest.
  other.getComponent<VehicleController>()->setBrakeInput(0);
  d.run(4, [] { return true; });
  const Vec3 to = d.position();
  return std::hypot(to.x - from.x, to.z - from.z);
}

float roughGround(const CarSpec& model) {
  TestDrive d(model, rough());
  const float start = d.time();
  d.vc().setThrottleInput(1);
  const bool crossed = d.run(90, [&] {
    d.steerStraight();
    return d.position().z < 250;
  });
  return crossed ? d.time() - start : -1;
}

/// The trial driven round the road (TrialDriver): the game time at which each gate is reached.
class TrialDrive {
 public:
  TrialDrive() : driver_(":memory:", /*throttleFromStart=*/false) {}

  /// Drives `seconds`; returns the game time at which each gate was reached.
  std::vector<float> drive(float seconds) {
    constexpr float kFrame = g51::bench::TrialDriver::kFrame;
    std::vector<float> reachedAt;
    int reached = 0;
    for (float t = 0; t < seconds; t += kFrame) {
      driver_.decide();
      driver_.frame();
      if (driver_.trial().reached() > reached) {
        reached = driver_.trial().reached();
        reachedAt.push_back(t + kFrame);
      }
    }
    return reachedAt;
  }
  int resets() const { return driver_.resets(); }

 private:
  g51::bench::TrialDriver driver_;
};

// The benchmark loop proper: one second of a car on the level, so ./benchmark also shows
// what a car costs to step.
void BM_CarOnTheLevel(benchmark::State& state) {
  const CarCatalog catalog = CarCatalog::load(CarCatalog::defaultPath());
  TestDrive d(catalog.cars[0], level());
  d.vc().setThrottleInput(1);
  for (auto _ : state) d.run(1, [] { return true; });
}
BENCHMARK(BM_CarOnTheLevel)->Unit(benchmark::kMillisecond);

void print(const char* name, const std::string& car, float value, const char* unit, const std::string& goal) {
  if (value < 0) std::printf("car.%s.%s: none %s (goal: %s; not reached)\n", car.c_str(), name, unit, goal.c_str());
  else std::printf("car.%s.%s: %.2f %s (goal: %s)\n", car.c_str(), name, value, unit, goal.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const CarCatalog catalog = CarCatalog::load(CarCatalog::defaultPath());
  std::vector<CarFigures> figures;
  for (int i = 0; i < CarCatalog::kDrivable; ++i) {
    const CarSpec& model = catalog.cars[static_cast<size_t>(i)];
    CarFigures f;
    f.zeroTo60 = zeroTo60(model);
    f.topSpeed = topSpeed(model);
    f.stopFrom60 = stopFrom60(model);
    f.turningCircle = turningCircle(model);
    f.grassStopFrom60 = stopFrom60(model, grass());
    f.rough = roughGround(model);
    f.shoved = shovedByChaser(model, catalog.cars[CarCatalog::kChase]);
    figures.push_back(f);
  }
  // Garage order: hatchback, muscle car, buggy, truck.
  const std::string hatch = catalog.cars[0].name, muscle = catalog.cars[1].name, buggy = catalog.cars[2].name,
                    truck = catalog.cars[3].name;
  const std::string ref = "car." + muscle + ".";
  for (int i = 0; i < CarCatalog::kDrivable; ++i) {
    const std::string& car = catalog.cars[static_cast<size_t>(i)].name;
    const CarFigures& f = figures[static_cast<size_t>(i)];
    std::string toSixty, top, turn, rough;
    if (car == muscle) {
      toSixty = "< 5 s; with boost";
      top = ">= 120 mph";
    } else {
      toSixty = car == truck ? "between 8 and 9 s; the heavy one" : "< 1x car." + truck + ".zero_to_60; quicker than the truck";
      top = "< 1x " + ref + "top_speed; slower than the muscle car";
    }
    turn = car == hatch ? "none, reference; every other car's goal is to be wider" : "> 1x car." + hatch + ".turning_circle; wider than the hatchback";
    rough = car == buggy ? "none, reference; every other car's goal is to be slower" : "> 1x car." + buggy + ".rough_ground; slower than the buggy";
    print("zero_to_60", car, f.zeroTo60, "s", toSixty);
    print("top_speed", car, f.topSpeed, "mph", top);
    print("stop_from_60", car, f.stopFrom60, "m", car == truck ? "<= 45 m" : "<= 40 m");
    print("turning_circle", car, f.turningCircle, "m", turn);
    print("grass_stop_from_60", car, f.grassStopFrom60, "m",
          car == buggy ? "none, reference; every other car's goal is to stop longer"
                       : "> 1x car." + buggy + ".grass_stop_from_60; a longer stop than the buggy's on grass");
    const float kept = f.stopFrom60 > 0 && f.grassStopFrom60 > 0 ? 100 * f.stopFrom60 / f.grassStopFrom60 : -1;
    print("grass_stop_kept", car, kept, "%",
          car == buggy ? "none, reference; every other car's goal is to keep less"
                       : "< 1x car." + buggy + ".grass_stop_kept; loses more on grass than the buggy");
    print("rough_ground", car, f.rough, "s", rough);
    print("shoved_by_chaser", car, f.shoved, "m",
          car == truck ? "none, reference; every other car's goal is to be shoved further"
                       : "> 1x car." + truck + ".shoved_by_chaser; pushed further than the truck");
  }

  TrialDrive trial;
  const std::vector<float> gates = trial.drive(180);
  if (gates.empty()) {
    std::printf("game.trial_seconds_gained_per_gate: none s (goal: between -1 and 1.5 s; no gate reached in 180 s)\n");
  } else {
    const float perGate = gates.back() / static_cast<float>(gates.size());
    std::printf("game.trial_seconds_gained_per_gate: %.2f s (goal: between -1 and 1.5 s; %zu gates in %.1f s, "
                "%.1f s a gate, %d resets)\n",
                6 - perGate, gates.size(), gates.back(), perGate, trial.resets());
  }
  return 0;
}
