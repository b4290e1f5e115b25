/*
 * Forwards an interstitial's calls to its SimulatedAd and ignores the request's contents; a show()
 * that opens the panel spends the load, so isLoaded() is false until another load fills.
 */
#pragma once
// An interstitial on the simulated network.
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/SimulatedAd.h"

namespace g51 {

class SimulatedInterstitial : public InterstitialAd {
 public:
  SimulatedInterstitial(SimulatedAdNetwork& network, std::string adUnitId)
      : InterstitialAd(std::move(adUnitId)), ad_(network, *this, AdKind::Interstitial) {}

  void loadAd(const AdRequest&) override { ad_.load(); }
  bool isLoaded() const override { return ad_.loaded(); }
  void show() override { ad_.present(); }

  const SimulatedAd& simulation() const { return ad_; }

 private:
  SimulatedAd ad_;
};

}  // namespace g51
