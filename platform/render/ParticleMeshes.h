#pragma once
// The flat shapes particles are drawn as. Each lies in the x-y plane facing -z, towards a
// camera whose rotation the particle takes, and glows in the draw's tint: the particle
// system's colour and opacity, with nothing lit or shadowed to pay for.
#include "platform/render/Mesh.h"

namespace g51 {

class ParticleMeshes {
 public:
  /// A soft round puff one metre across: two nested discs, so drawn translucent its middle
  /// is denser than its rim (smoke, dust).
  static Mesh puff();
  /// A four-pointed spark one metre tip to tip (sparks, flame tongues).
  static Mesh spark();
};

}  // namespace g51
