/*
 * Forwards the rewarded video's calls to its SimulatedAd and ignores the request's contents.
 */
#pragma once
// The rewarded-video instance of the simulated network.
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/ads/SimulatedAd.h"

namespace g51 {

class SimulatedRewardedVideo : public RewardBasedVideoAd {
 public:
  explicit SimulatedRewardedVideo(SimulatedAdNetwork& network) : ad_(network, *this, AdKind::RewardedVideo) {}

  void loadAd(const AdRequest&, const std::string& adUnitId) override {
    // The single instance takes on the unit of its latest load, and a panel opened afterwards is
    // captioned with it.
    adUnitId_ = adUnitId;
    ad_.load();
  }
  bool isLoaded() const override { return ad_.loaded(); }
  void show() override { ad_.present(); }

  const SimulatedAd& simulation() const { return ad_; }

 private:
  SimulatedAd ad_;
};

}  // namespace g51
