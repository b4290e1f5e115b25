#pragma once
// How well a tyre grips a piece of ground: put on the object of a collider the simulated car
// drives over (an icy patch, gravel). Ground without one grips as dry tarmac.
#include "platform/core/Component.h"

namespace g51 {

class SurfaceGrip : public Component {
 public:
  static constexpr const char* kClassName = "SurfaceGrip";
  const char* className() const override { return kClassName; }

  float grip = 1.0f;  ///< friction multiplier: 1 dry tarmac, about 0.6 wet, 0.3 snow, 0.1 ice
};

}  // namespace g51
