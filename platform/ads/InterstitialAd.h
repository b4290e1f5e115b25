#pragma once
// A full-screen advert shown between moments of play. It can be shown once per load:
// once shown it is no longer loaded.
#include "platform/ads/AdPlacement.h"
#include "platform/ads/AdRequest.h"

namespace g51 {

class InterstitialAd : public AdPlacement {
 public:
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  /// Does nothing unless loaded.
  virtual void show() = 0;

 protected:
  explicit InterstitialAd(std::string adUnitId) : AdPlacement(std::move(adUnitId)) {}
};

}  // namespace g51
