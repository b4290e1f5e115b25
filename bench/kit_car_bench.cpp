// The kit's simulated car against a real car of its class, on a long level dry ground of the
// physics world (the kit's test ground is too short to reach top speed): 0-100 km/h, top
// speed, the stop from 100 km/h with ABS, idle and rev limit. The figures are the car's own
// simulated behaviour, driven exactly as the kit's driver would: key, D, the pedals flat.
//
// The reference is a Volkswagen Golf GTI of 2004-2008 (Mk5, 2.0 TFSI, 147 kW, 280 Nm,
// 1,336 kg, six-speed DSG), the class the kit's car models (1,250 kg, 146 kW, 265 Nm,
// six-speed automatic): 6.9 s from 0 to 100 km/h and 233 km/h top speed as the maker gives
// them, about 36 m from 100 km/h to a stop in magazine tests, idle near 800 rpm, the
// limiter at about 6,500 rpm. Each figure's goal is to be within 10 % of the real car's
// (the `_off` line beside it); the idle and limiter figures are set in the engine's
// settings, so they are printed for reference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/AppSetup.h"
#include "app/scenes/KitSceneParts.h"
#include "app/scenes/KitWorldBuilder.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle_sim/SimVehicle.h"

using namespace g51;

namespace {

using Bus = VehicleStateBus;
constexpr float kDt = 0.02f;  // one physics step per frame
constexpr int kGroundTiles = 40;  // 8 km of road ahead

struct RealCar {
  static constexpr double zeroTo100 = 6.9;  // s
  static constexpr double topSpeed = 233;   // km/h
  static constexpr double stopFrom100 = 36;  // m
};

/// The kit's car at the start of 8 km of level ground, engine running in D.
std::unique_ptr<Runtime> carOnLongGround(SimVehicle*& vehicle) {
  CommandLine cl;
  cl.headless = true;
  cl.prefsPath = ":memory:";
  cl.scene = "kit";
  auto rt = createRuntime(cl);
  rt->scenes().add("kit-car-long-ground", [](Scene& s) {
    s.beginBatch();
    // Tiles of 200 m: one huge box makes Bullet's ray tests against it centimetres off.
    for (int i = 0; i < kGroundTiles; ++i) {
      SceneObject& tile = s.createObject("Ground" + std::to_string(i));
      tile.setPosition({0, -0.5f, -100.0f + 200.0f * static_cast<float>(i)});
      tile.addComponent<BoxCollider>().size = {60, 1, 200};
    }
    KitSceneParts parts;
    KitWorldBuilder::buildCar(s, parts);
    s.endBatch();
  });
  rt->loadSceneNow("kit-car-long-ground");
  rt->frame(kDt);
  vehicle = rt->scene().findComponent<SimVehicle>();
  vehicle->bus().write(Bus::kInputChannel, Bus::kIgnitionKey, Bus::kIgnitionStart);
  for (int i = 0; i < 50; ++i) rt->frame(kDt);
  vehicle->bus().write(Bus::kInputChannel, Bus::kIgnitionKey, Bus::kIgnitionOn);
  vehicle->bus().write(Bus::kInputChannel, Bus::kGearModeRequest, Bus::kGearModeD);
  for (int i = 0; i < 50; ++i) rt->frame(kDt);
  return rt;
}

/// The keyboard writes the pedals every frame; the run holds its keys like a driver.
void hold(Runtime& rt, int key, bool down) {
  if (down) rt.input().queueKeyDown(key);
  else rt.input().queueKeyUp(key);
}

double kmh(const SimVehicle& v) { return v.model().forwardSpeed() * 3.6; }

void printAgainst(const char* name, double value, const char* unit, double real, const char* realText) {
  std::printf("%s: %.1f %s (goal: none, see %s_off; %s)\n", name, value, unit, name, realText);
  std::printf("%s_off: %.1f %% (goal: <= 10 %%; from the Golf GTI Mk5's %g %s)\n", name,
              std::abs(value / real - 1) * 100, real, unit);
}

void BM_KitCarSecondOfDriving(benchmark::State& state) {
  SimVehicle* v = nullptr;
  auto rt = carOnLongGround(v);
  hold(*rt, 'w', true);
  for (auto _ : state)
    for (int i = 0; i < 50; ++i) rt->frame(kDt);
}
BENCHMARK(BM_KitCarSecondOfDriving);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  SimVehicle* v = nullptr;
  auto rt = carOnLongGround(v);
  const double idle = v->model().engineRpm();
  hold(*rt, 'w', true);
  double t = 0, zeroTo100 = -1, top = 0, sinceFaster = 0, limiter = 0;
  while (t < 150 && sinceFaster < 5) {  // flat out until the speed has not risen for 5 s
    rt->frame(kDt);
    t += kDt;
    if (zeroTo100 < 0 && kmh(*v) >= 100) zeroTo100 = t;
    limiter = std::max(limiter, v->model().engineRpm());
    if (kmh(*v) > top + 0.05) {
      top = kmh(*v);
      sinceFaster = 0;
    } else {
      sinceFaster += kDt;
    }
  }
  hold(*rt, 'w', false);
  // Back down to 100 km/h, then the brake flat.
  hold(*rt, 's', true);
  while (kmh(*v) > 100.5) rt->frame(kDt);
  hold(*rt, 's', false);
  for (int i = 0; i < 2 && kmh(*v) > 100; ++i) rt->frame(kDt);
  while (kmh(*v) > 100) rt->frame(kDt);
  const double z0 = v->object().position().z;
  hold(*rt, 's', true);
  for (double s = 0; s < 20 && kmh(*v) > 0.5; s += kDt) rt->frame(kDt);
  const double stop = v->object().position().z - z0;

  printAgainst("kit.car.zero_to_100", zeroTo100 < 0 ? 1e9 : zeroTo100, "s", RealCar::zeroTo100,
               "VW Golf GTI Mk5 DSG, 147 kW, 1,336 kg: 6.9 s");
  printAgainst("kit.car.top_speed", top, "km/h", RealCar::topSpeed, "Golf GTI Mk5 DSG: 233 km/h");
  printAgainst("kit.car.stop_from_100", stop, "m", RealCar::stopFrom100,
               "Golf GTI Mk5 on dry tarmac, magazine tests: about 36 m");
  std::printf("kit.car.idle_rpm: %.0f rpm (goal: none, set in the engine; Golf GTI Mk5: about 800 rpm)\n", idle);
  std::printf("kit.car.highest_rpm: %.0f rpm (goal: none, the limiter is set in the engine; Golf GTI Mk5: about 6500 rpm)\n",
              limiter);
  return 0;
}
