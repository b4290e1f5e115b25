/*
 * Forwards a banner's calls to its SimulatedAd and ignores the request's contents; show() and
 * hide() set a lasting wish, applied at once if loaded and otherwise when a load fills.
 */
#pragma once
// A banner on the simulated network.
#include "platform/ads/BannerView.h"
#include "platform/ads/SimulatedAd.h"

namespace g51 {

class SimulatedBanner : public BannerView {
 public:
  SimulatedBanner(SimulatedAdNetwork& network, std::string adUnitId, AdSize size, AdPosition position)
      : BannerView(std::move(adUnitId), size, position), ad_(network, *this, AdKind::Banner, position) {}

  void loadAd(const AdRequest&) override { ad_.load(); }
  void show() override { ad_.setWanted(true); }
  void hide() override { ad_.setWanted(false); }

  const SimulatedAd& simulation() const { return ad_; }

 private:
  SimulatedAd ad_;
};

}  // namespace g51
