#pragma once
// The default network: there is none. Every load fails a moment after it was asked for, so
// the game runs exactly as it would on a device without a connection.
#include "platform/ads/SimulatedAdNetwork.h"

namespace g51 {

class OfflineAdvertising : public SimulatedAdNetwork {
 public:
  static constexpr double kFailDelay = 0.25;  ///< s, unscaled
  static constexpr const char* kError = "No network: the advertising network is offline";

  using SimulatedAdNetwork::SimulatedAdNetwork;
  LoadOutcome loadOutcome() const override { return {false, kFailDelay, kError}; }
};

}  // namespace g51
