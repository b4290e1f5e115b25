#pragma once
// A local test network (--ads test): every load fills half a second after it was asked for,
// and the adverts are clearly labelled placeholder panels. Tapping a full-screen advert
// closes it; tapping the banner raises opening, leaving the application and closed, as a
// visit to the advertiser would.
#include "platform/ads/SimulatedAdNetwork.h"

namespace g51 {

class TestAdNetwork : public SimulatedAdNetwork {
 public:
  static constexpr double kLoadDelay = 0.5;  ///< s, unscaled

  using SimulatedAdNetwork::SimulatedAdNetwork;
  LoadOutcome loadOutcome() const override { return {true, kLoadDelay, ""}; }
};

}  // namespace g51
