#pragma once
// Advances the simulated advertising network's clock once a frame, so its events arrive on
// the main thread in the frame update. The network puts one into the active scene when it
// has something to deliver; a scene load takes the pump away and the next load call brings
// a new one.
#include "platform/core/Component.h"

namespace g51 {

class SimulatedAdNetwork;

class AdEventPump : public Component {
 public:
  static constexpr const char* kClassName = "AdEventPump";
  const char* className() const override { return kClassName; }
  ~AdEventPump() override;

  void onUpdate() override;
  void onDestroy() override { release(); }

 private:
  friend class SimulatedAdNetwork;
  void release();
  SimulatedAdNetwork* network_ = nullptr;
};

}  // namespace g51
