/*
 * Asks the runtime's AdvertisingSdk for placements, keeps the latest of each kind in a shared_ptr
 * and shows it. Requests come from onCreate and from operations bound by name; results come back
 * as placement events that subscribe() routes to the handlers, of which HandleOnAdLoaded shows the
 * interstitial. Without an SDK the requests return early and the members stay as they were.
 */
#include "game/ads/Admob.h"

#include "platform/ads/AdUnitIds.h"
#include "platform/ads/AdvertisingSdk.h"
#include "platform/core/Runtime.h"

namespace g51 {

// self_ owns just a cell holding this pointer, not the component, so resetting it frees nothing
// else.
Admob::Admob() : self_(std::make_shared<Admob*>(this)) {
  AdUnitIds ids = AdUnitIds::fromBuild();
  App_ID = ids.appId;
  Banner_AD_ID = ids.banner;
  Interstitial_AD_ID = ids.interstitial;
  Video_AD_ID = ids.rewardedVideo;
}

void Admob::registerBindings(Bindings& b) {
  b.add<Admob>("ShowBannerAD", &Admob::ShowBannerAD);
  b.add<Admob>("ShowInterstitialAd", &Admob::ShowInterstitialAd);
  b.add<Admob>("RequestInterstitial", &Admob::RequestInterstitial);
  b.add<Admob>("Hide_Banner", &Admob::Hide_Banner);
  b.add<Admob>("RequestRewardBasedVideo", &Admob::RequestRewardBasedVideo);
  b.add<Admob>("ShowVideoRewardAd", &Admob::ShowVideoRewardAd);
}

AdvertisingSdk* Admob::sdk() const { return runtime().ads(); }

void Admob::onCreate() {
  ShowBannerAD();
  ShowInterstitialAd();
}

void Admob::onStart() {
  if (AdvertisingSdk* ads = sdk()) ads->initialize(App_ID);
}

void Admob::onDestroy() {
  // Goes first, so an event raised while the placements are released below already finds its weak
  // pointer expired.
  self_.reset();
  bannerView.reset();
  interstitial.reset();
  rewardBasedVideo.reset();
}

void Admob::subscribe(AdPlacement& placement) {
  std::weak_ptr<Admob*> alive = self_;
  auto forward = [alive](void (Admob::*handler)(AdPlacement&, const AdEventArgs&)) {
    return [alive, handler](AdPlacement& sender, const AdEventArgs& args) {
      if (auto self = alive.lock()) ((*self)->*handler)(sender, args);
    };
  };
  placement.onAdLoaded.add(forward(&Admob::HandleOnAdLoaded));
  placement.onAdFailedToLoad.add(forward(&Admob::HandleOnAdFailedToLoad));
  placement.onAdOpening.add(forward(&Admob::HandleOnAdOpened));
  placement.onAdClosed.add(forward(&Admob::HandleOnAdClosed));
  placement.onAdLeavingApplication.add(forward(&Admob::HandleOnAdLeavingApplication));
}

void Admob::RequestBanner() {
  AdvertisingSdk* ads = sdk();
  if (!ads) return;
  bannerView = ads->createBanner(Banner_AD_ID, AdSize::Banner, AdPosition::Top);
  subscribe(*bannerView);
}

void Admob::ShowBannerAD() {
  RequestBanner();
  if (!bannerView) return;
  AdRequest request;
  bannerView->loadAd(request);
  bannerView->show();
}

void Admob::RequestInterstitial() {
  AdvertisingSdk* ads = sdk();
  if (!ads) return;
  interstitial = ads->createInterstitial(Interstitial_AD_ID);
  // Comes before loadAd so that a load finishing within that call still reaches the handlers.
  subscribe(*interstitial);
  AdRequest request;
  interstitial->loadAd(request);
}

void Admob::ShowInterstitialAd() {
  RequestInterstitial();
  // With an SDK this looks at the placement just created, as RequestInterstitial has replaced the
  // earlier one.
  if (interstitial && interstitial->isLoaded())
    interstitial->show();
  else
    RequestInterstitial();
}

void Admob::Hide_Banner() {
  if (bannerView) bannerView->hide();
}

void Admob::RequestRewardBasedVideo() {
  AdvertisingSdk* ads = sdk();
  if (!ads) return;
  // Not passed to subscribe(), so its load shows nothing by itself: ShowVideoRewardAd has to be
  // called once it is loaded. Its unit ID goes in with loadAd and not at creation.
  rewardBasedVideo = ads->rewardBasedVideo();
  AdRequest request;
  rewardBasedVideo->loadAd(request, Video_AD_ID);
}

void Admob::ShowVideoRewardAd() {
  // No reward handler: watching grants nothing in the game.
  if (rewardBasedVideo && rewardBasedVideo->isLoaded()) rewardBasedVideo->show();
}

// The sender is ignored: when the event is from a request since replaced, the check is still on
// the one now in interstitial.
void Admob::HandleOnAdLoaded(AdPlacement&, const AdEventArgs&) {
  // The banner's load lands here too: whichever finishes, a loaded interstitial is shown.
  if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void Admob::HandleOnAdFailedToLoad(AdPlacement&, const AdEventArgs&) {}

void Admob::HandleOnAdOpened(AdPlacement&, const AdEventArgs&) {
  runtime().log().info("HandleAdOpened event received");
}

void Admob::HandleOnAdClosed(AdPlacement&, const AdEventArgs&) {
  runtime().log().info("HandleAdClosed event received");
}

void Admob::HandleOnAdLeavingApplication(AdPlacement&, const AdEventArgs&) {
  runtime().log().info("HandleAdLeavingApplication event received");
}

}  // namespace g51
