#pragma once
// The MeshRenderer kinds the car templates use, one set per car model. The renderer maps each
// to the matching procedural car mesh; the car frame is the same on both sides (+z forward,
// +y up, origin on the ground midway between the axles, so a car at rest sits at y = 0).
// A wheel mesh has its axle along x and is centred on the wheel object's origin.
// The lights mesh sits in the car frame like the body.
namespace g51 {

struct CarMeshNames {
  const char* body;
  const char* cabin;
  const char* wheel;
  const char* lights;  ///< the tail-light lenses, glowing in the draw's tint (brake lights)
};

namespace CarMeshKinds {
constexpr CarMeshNames kHatchback{"car.hatchback.body", "car.hatchback.cabin", "car.hatchback.wheel", "car.hatchback.lights"};
constexpr CarMeshNames kMuscle{"car.muscle.body", "car.muscle.cabin", "car.muscle.wheel", "car.muscle.lights"};
constexpr CarMeshNames kBuggy{"car.buggy.body", "car.buggy.cabin", "car.buggy.wheel", "car.buggy.lights"};
constexpr CarMeshNames kTruck{"car.truck.body", "car.truck.cabin", "car.truck.wheel", "car.truck.lights"};
constexpr CarMeshNames kPolice{"car.police.body", "car.police.cabin", "car.police.wheel", "car.police.lights"};
constexpr CarMeshNames kInterceptor{"car.interceptor.body", "car.interceptor.cabin", "car.interceptor.wheel", "car.interceptor.lights"};
}  // namespace CarMeshKinds

}  // namespace g51
