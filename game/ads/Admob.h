#pragma once
// The game's adverts: a banner at the top of the screen, an interstitial shown by itself as
// soon as one has loaded, and a rewarded video the scene may load and show. Everything here
// happens again at every scene load (a restart's reload too). No game state depends on
// adverts: a failed load is simply the end of that advert.
//
// At creation the banner is requested and shown, and an interstitial is requested twice (the
// first request is never loaded yet when it is checked, so a second one follows; the first
// keeps loading on its own). The SDK is initialised only later, at start.
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace g51 {

class AdPlacement;
class AdvertisingSdk;
class BannerView;
class Bindings;
class InterstitialAd;
class RewardBasedVideoAd;
struct AdEventArgs;

class Admob : public Component {
 public:
  static constexpr const char* kClassName = "Admob";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  Admob();

  void ShowBannerAD();
  void ShowInterstitialAd();
  void RequestInterstitial();
  void Hide_Banner();
  void RequestRewardBasedVideo();
  void ShowVideoRewardAd();

  void HandleOnAdLoaded(AdPlacement& sender, const AdEventArgs& args);
  void HandleOnAdFailedToLoad(AdPlacement& sender, const AdEventArgs& args);
  void HandleOnAdOpened(AdPlacement& sender, const AdEventArgs& args);
  void HandleOnAdClosed(AdPlacement& sender, const AdEventArgs& args);
  void HandleOnAdLeavingApplication(AdPlacement& sender, const AdEventArgs& args);

  BannerView* currentBanner() const { return bannerView.get(); }
  InterstitialAd* currentInterstitial() const { return interstitial.get(); }
  const std::string& applicationId() const { return App_ID; }

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void RequestBanner();
  AdvertisingSdk* sdk() const;
  /// Subscribes the five handlers, in the same order for the banner and every interstitial.
  void subscribe(AdPlacement& placement);

  std::string App_ID;
  std::string Banner_AD_ID;
  std::string Interstitial_AD_ID;
  std::string Video_AD_ID;
  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo;
  /// The handlers hold this weakly: placements outlive the component (an interstitial left
  /// loading, a scene reload), and once it is gone their events must reach nothing.
  std::shared_ptr<Admob*> self_;
};

}  // namespace g51
