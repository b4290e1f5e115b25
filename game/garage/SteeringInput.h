#pragma once
// What the garage's steering setting switches: an input bridge that steers by tilting the
// device or by the on-screen arrows. The drive's input bridge (MobileInputGet) is one; the
// garage only sets the flag, so it needs nothing of the drive.
#include "platform/core/Component.h"

namespace g51 {

class SteeringInput : public Component {
 public:
  bool useAccelerometer = true;  ///< tilt steering on (the settings write it)
};

}  // namespace g51
