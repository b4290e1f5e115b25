#pragma once
// Low-poly cars: four player cars with clearly different bodies and two chase cars.
// Each car is four meshes so the game can move or light the parts apart: the body, the
// cabin (glasshouse, roll cage), one wheel mesh placed four times, which turns and steers,
// and the tail lights, whose colour the game switches when the car brakes.
//
// Car frame: +z forward, +y up, +x right; the origin is on the ground midway between the
// axles, so a car standing on its wheels sits at y = 0.
#include <array>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"

namespace g51 {

enum class CarKind { Hatchback, Muscle, Buggy, Truck, ChasePolice, ChaseInterceptor };

/// Index order of the four wheels everywhere in the car code.
enum WheelIndex { kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3 };

struct CarModel {
  CarKind kind = CarKind::Hatchback;
  std::string_view name;
  Mesh body;   ///< painted shell, lights, bumpers; paint comes from the draw's tint
  Mesh cabin;  ///< windows and roof (or cage and seats); roof painted too
  Mesh wheel;  ///< axle along x, centred on the origin, spokes on both sides
  Mesh lights; ///< tail-light lenses, glowing in the draw's tint: dim red, bright when braking
  std::array<Vec3, 4> wheelPositions{};  ///< wheel centres in the car frame, metres
  float wheelRadius = 0.3f;              ///< metres
  float wheelWidth = 0.2f;               ///< metres
  Vec3 bodyCenter;                       ///< centre of the body's box, metres
  Vec3 bodyHalfExtents;                  ///< half size of the body's box, metres
  Color paint;                           ///< suggested tint for the painted faces
};

class CarMeshes {
 public:
  static constexpr int kPlayerCarCount = 4;  ///< Hatchback, Muscle, Buggy, Truck
  /// The player car for garage slot `index` (0..3); anything else gives the hatchback.
  static CarKind playerCar(int index);
  static CarModel build(CarKind kind);
  /// The suggested paint of a car (CarModel::paint) without building it.
  static Color paintOf(CarKind kind);
  /// Where the exhaust pipes end, car frame (m): the boost flame's origin.
  static std::vector<Vec3> exhaustsOf(CarKind kind);
  /// A wheel alone: tyre, hub with spokes and cap, axle along x.
  static Mesh wheel(float radius, float width, const Color& rim);
  /// "hatchback", "muscle", "buggy", "truck", "police", "interceptor"; false for others.
  static bool kindFromName(std::string_view name, CarKind& out);
};

}  // namespace g51
