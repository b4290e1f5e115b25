#pragma once
// An empty behaviour: it does nothing at start or per frame and takes no part in the time
// trial. The car's respawn is ChoseCar::respawn.
#include "platform/core/Component.h"

namespace g51 {

class Respawncar : public Component {
 public:
  static constexpr const char* kClassName = "Respawncar";
  const char* className() const override { return kClassName; }
};

}  // namespace g51
