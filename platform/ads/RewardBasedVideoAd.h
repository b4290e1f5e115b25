#pragma once
// The network's single rewarded-video instance. The placement is named with each load.
// Like an interstitial it is shown once per load.
#include <string>

#include "platform/ads/AdPlacement.h"
#include "platform/ads/AdRequest.h"

namespace g51 {

class RewardBasedVideoAd : public AdPlacement {
 public:
  virtual void loadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool isLoaded() const = 0;
  /// Does nothing unless loaded.
  virtual void show() = 0;

 protected:
  RewardBasedVideoAd() : AdPlacement("") {}
};

}  // namespace g51
