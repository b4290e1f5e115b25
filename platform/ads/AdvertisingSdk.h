#pragma once
// The advertising SDK as the game sees it: the Runtime's advertising network
// (runtime.ads()), installed by installAds (AdsSetup.h). Requests may
// be made before initialize(); the network serves them all the same.
#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"

namespace g51 {

class AdvertisingSdk {
 public:
  virtual ~AdvertisingSdk() = default;

  virtual void initialize(const std::string& appId) = 0;
  virtual bool initialized() const = 0;
  /// The application identifier given to initialize(), empty before.
  virtual const std::string& appId() const = 0;

  virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
  /// The same instance on every call.
  virtual std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo() = 0;
};

}  // namespace g51
