#pragma once
// What every advert placement shares: its placement identifier and its five events. The
// network raises every event on the main thread, during a frame (or inside the call that
// caused it, such as show()), so handlers may touch the scene.
//
// Placements are shared objects: the network keeps a placement alive while a load is under
// way, so one that its owner has already let go of still finishes loading and still raises
// its events. An owner that goes away first must make its handlers harmless.
#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace g51 {

struct AdEventArgs {
  std::string message;  ///< why a load failed; empty for the other events
};

class AdPlacement;
/// Handlers receive the placement that raised the event and the event's arguments.
using AdEvent = Event<AdPlacement&, const AdEventArgs&>;

class AdPlacement : public std::enable_shared_from_this<AdPlacement> {
 public:
  virtual ~AdPlacement() = default;
  AdPlacement(const AdPlacement&) = delete;
  AdPlacement& operator=(const AdPlacement&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }

  AdEvent onAdLoaded;
  AdEvent onAdFailedToLoad;
  AdEvent onAdOpening;             ///< the advert covers the game (shown full screen, or tapped)
  AdEvent onAdClosed;              ///< the player is back in the game
  AdEvent onAdLeavingApplication;  ///< a tap sends the player to the advertiser

 protected:
  explicit AdPlacement(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
  std::string adUnitId_;
};

}  // namespace g51
