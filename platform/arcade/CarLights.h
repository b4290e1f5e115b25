#pragma once
// Switches a car's lamps with what it does: the tail lights glow dim red while driving and
// bright when the brake is on (not while the brake pedal drives it backwards), and a chase
// car's beacon flashes between its two colours so it is picked out a hundred metres away.
// The flash runs on scaled game time: a paused game holds it.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace g51 {

class MeshRenderer;
class VehicleController;

class CarLights : public Component {
 public:
  static constexpr const char* kClassName = "CarLights";
  const char* className() const override { return kClassName; }
  unsigned frameHooks() const override { return kUpdateHook; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<CarLights>(*this); }

  static constexpr Color kTailDim{0.42f, 0.04f, 0.05f, 1};
  static constexpr Color kTailBraking{1.0f, 0.16f, 0.12f, 1};

  MeshRenderer* tailLights = nullptr;  ///< the car's lights mesh
  MeshRenderer* beacon = nullptr;      ///< a translucent glow on the roof; none on most cars
  Color beaconA{1, 0.1f, 0.12f, 0.45f};
  Color beaconB{0.15f, 0.35f, 1, 0.45f};
  float beaconPeriod = 0.5f;           ///< s for one A-then-B cycle
  float brakeThreshold = 0.05f;        ///< brake input that lights the brake lights

  bool braking() const { return braking_; }

  void onStart() override;
  void onUpdate() override;

 private:
  VehicleController* vc_ = nullptr;
  bool braking_ = false;
  float clock_ = 0;  ///< s of game time, for the beacon
};

}  // namespace g51
