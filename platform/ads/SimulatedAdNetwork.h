#pragma once
// The advertising network of this build: no vendor SDK, and no traffic leaves the machine.
// Loads end after a delay on the network's own clock (unscaled seconds, so a paused game
// still gets its adverts) and every event is raised on the main thread: a small pump
// component (AdEventPump) placed in the active scene advances the clock once a frame. How a
// load ends is the subclass's choice: OfflineAdvertising fails every one, TestAdNetwork
// fills every one and draws placeholder adverts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdvertisingSdk.h"
#include "platform/core/Ref.h"

namespace g51 {

class AdEventPump;
class Runtime;
class SimulatedAd;

class SimulatedAdNetwork : public AdvertisingSdk {
 public:
  struct LoadOutcome {
    bool filled = false;
    double delaySeconds = 0;  ///< s of unscaled time from the load call to its event
    std::string error;        ///< the failed-to-load message
  };

  explicit SimulatedAdNetwork(Runtime& runtime);
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  void initialize(const std::string& appId) override;
  bool initialized() const override { return initialized_; }
  const std::string& appId() const override { return appId_; }
  std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo() override;

  /// How every load ends on this network.
  virtual LoadOutcome loadOutcome() const = 0;

  /// Moves the clock on by `seconds` (unscaled) and raises every event that has come due, in
  /// the order due. The pump calls it once a frame; tests may call it directly.
  void advance(float seconds);
  double clock() const { return clock_; }
  size_t pendingEvents() const { return pending_.size(); }
  Runtime& runtime() const { return *runtime_; }

 private:
  friend class SimulatedAd;
  friend class AdEventPump;
  /// Runs `fire` once `delaySeconds` have passed on the clock.
  void schedule(double delaySeconds, std::function<void()> fire);
  void ensurePump();
  void pumpGone(AdEventPump* pump);
  void registerAd(SimulatedAd* ad) { ads_.push_back(ad); }
  void unregisterAd(SimulatedAd* ad);

  struct Pending {
    double due;
    uint64_t seq;
    std::function<void()> fire;
  };

  Runtime* runtime_;
  std::string appId_;
  bool initialized_ = false;
  double clock_ = 0;  ///< s
  uint64_t seq_ = 0;
  std::vector<Pending> pending_;
  Ref<AdEventPump> pump_;
  std::vector<SimulatedAd*> ads_;  ///< every live placement, told when the network goes
  std::shared_ptr<RewardBasedVideoAd> rewarded_;
};

}  // namespace g51
