#include "platform/arcade/TopSpeed.h"

#include <algorithm>
#include <cmath>

#include "platform/arcade/Transmission.h"
#include "platform/arcade/VehicleController.h"
#include "platform/arcade/VehicleEngine.h"
#include "platform/math/Units.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

namespace {

constexpr float kStep = 0.25f;     // m/s between the speeds tried
constexpr float kHighest = 150;    // m/s, beyond any car of the game

}  // namespace

float TopSpeed::of(const VehicleController& car) {
  const VehicleEngine* engine = car.engine();
  const RigidBody* body = car.body();
  if (!engine || !body) return 0;
  float radius = 0;
  int driven = 0;
  for (const WheelSettings& w : car.wheels)
    if (w.driven) {
      radius += w.radius;
      ++driven;
    }
  if (driven == 0) return 0;
  radius = std::max(radius / static_cast<float>(driven), 0.05f);  // as the controller takes it
  const Transmission* t = car.transmission();
  const float efficiency = t ? t->efficiency : 0.85f;
  const float weight = std::max(body->mass, 1.0f) * car.gravity();
  const float power = std::max(engine->powerScale, 0.0f);
  // The drive force falls and the drag rises with speed: the top speed is where they meet.
  float reached = 0;
  for (float v = kStep; v <= kHighest; v += kStep) {
    const float wheelRpm = v / radius * static_cast<float>(kRadSToRpm);
    const float ratio = t ? t->fullThrottleRatio(wheelRpm, engine->idleRpm, engine->maxRpm) : 8.0f;
    const float rpm = wheelRpm * ratio;
    const float torque = rpm >= engine->maxRpm ? 0 : engine->torqueAt(std::max(rpm, engine->idleRpm)) * power;
    const float drive = torque * ratio * efficiency / radius;
    const float resist = car.airDrag * v * v + car.rollingResistance * (weight + car.downforce * v * v);
    if (drive < resist) break;
    reached = v;
  }
  return reached;
}

}  // namespace g51
