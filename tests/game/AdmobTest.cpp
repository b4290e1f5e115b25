/*
 * Drives the advert component through scene loads and simulated frames, and checks what it
 * requests, shows and logs. AdScene installs a recording network, registers the bindings and loads
 * a scene whose builder adds the component, which sends its first requests during that load.
 * Loading takes further frames, after which the adverts appear as scene objects named AdBanner and
 * AdFullScreen. The tests find those objects, click their buttons and read the resulting events
 * from the runtime's log. The network type is a template parameter, so the same scene runs with
 * adverts that load or with none at all.
 */
#include <gtest/gtest.h>

#include "game/GameBindings.h"
#include "game/ads/Admob.h"
#include "platform/ads/AdUnitIds.h"
#include "platform/ads/OfflineAdvertising.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

/// A network that records what the game asks of it.
template <class Base>
class Recording : public Base {
 public:
  using Base::Base;
  int banners = 0, interstitials = 0;
  // Set by the first request alone; it also stays false if no request is made.
  bool initializedBeforeFirstRequest = false;
  std::vector<std::string> units;
  // Shares ownership of each interstitial, so one the component has dropped stays alive and its
  // address can still be compared.
  std::vector<std::shared_ptr<InterstitialAd>> created;

  std::shared_ptr<BannerView> createBanner(const std::string& id, AdSize size, AdPosition pos) override {
    note(id);
    ++banners;
    EXPECT_EQ(pos, AdPosition::Top);
    return Base::createBanner(id, size, pos);
  }
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& id) override {
    note(id);
    ++interstitials;
    created.push_back(Base::createInterstitial(id));
    return created.back();
  }

 private:
  // The emptiness check must come before the push, since an empty list is what marks the first
  // request.
  void note(const std::string& id) {
    if (units.empty()) initializedBeforeFirstRequest = this->initialized();
    units.push_back(id);
  }
};

template <class Network>
struct AdScene {
  // Declared before the network because the network is constructed from it, and so destroyed after
  // it.
  test::TestRuntime rt;
  std::shared_ptr<Recording<Network>> net = std::make_shared<Recording<Network>>(rt);
  // Points into the latest scene: each build overwrites it, and the builder captures this object's
  // address.
  Admob* admob = nullptr;
  int builds = 0;
  explicit AdScene(bool withSdk = true) {
    // The network has to be in place before the scene loads, because the requests are made during
    // the load.
    if (withSdk) rt.setAds(net);
    registerGameBindings(rt.bindings());
    rt.scenes().add("game", [this](Scene& s) {
      ++builds;
      admob = &s.createObject("Manager").addComponent<Admob>();
    });
    rt.loadSceneNow("game");
  }
  void run(float seconds) {
    // Steps of 0.1 s, with the added half rounding to the nearest count: 0.7 s gives 7.5, cut to 7
    // frames.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) rt.frame(0.1f);
  }
  int logged(const std::string& line) {
    int n = 0;
    // Counts exact matches at Info level; each true comparison adds 1.
    for (auto& e : rt.log().entries()) n += e.level == LogLevel::Info && e.message == line;
    return n;
  }
};

TEST(Admob, SceneStartShowsATopBannerAndOneInterstitialOnceTheSecondRequestHasLoaded) {
  AdScene<TestAdNetwork> s;
  AdUnitIds ids = AdUnitIds::fromBuild();
  EXPECT_EQ(s.net->banners, 1);
  EXPECT_EQ(s.net->interstitials, 2) << "the first request is never loaded yet when checked";
  EXPECT_EQ(s.net->units, (std::vector<std::string>{ids.banner, ids.interstitial, ids.interstitial}));
  EXPECT_FALSE(s.net->initializedBeforeFirstRequest) << "requests come at creation, before initialising";
  // Index 1 is the second request: it has replaced the first as the current interstitial.
  EXPECT_EQ(s.admob->currentInterstitial(), s.net->created[1].get());

  s.rt.frame(0.1f);
  EXPECT_TRUE(s.net->initialized());
  EXPECT_EQ(s.net->appId(), ids.appId);
  // One frame in, the network is initialised but the interstitial has not loaded; five more frames
  // bring it up.
  EXPECT_EQ(s.rt.scene().find("AdFullScreen"), nullptr);
  s.run(0.5f);
  ASSERT_NE(s.rt.scene().find("AdBanner"), nullptr);
  EXPECT_NE(s.rt.scene().find("AdFullScreen"), nullptr);
  EXPECT_EQ(s.logged("HandleAdOpened event received"), 1);
  s.run(3);
  EXPECT_EQ(s.logged("HandleAdOpened event received"), 1) << "one interstitial per scene load";
  EXPECT_EQ(s.net->interstitials, 2);
}

TEST(Admob, ClosingTheInterstitialLogsClosed) {
  AdScene<TestAdNetwork> s;
  s.run(0.7f);
  SceneObject* full = s.rt.scene().find("AdFullScreen");
  ASSERT_NE(full, nullptr);
  full->getComponentInChildren<Button>()->click();
  EXPECT_EQ(s.logged("HandleAdClosed event received"), 1);
  // The closed event is logged during the click, but the object is looked for only after another
  // frame.
  s.rt.frame(0.1f);
  EXPECT_EQ(s.rt.scene().find("AdFullScreen"), nullptr);
}

TEST(Admob, ATapOnTheBannerLogsOpenedLeavingAndClosed) {
  AdScene<TestAdNetwork> s;
  s.run(0.7f);
  // The interstitial has already logged its own opened event by now, and the comparison below
  // covers the whole log.
  s.rt.log().clear();
  s.rt.scene().find("AdBanner")->getComponentInChildren<Button>()->click();
  std::vector<std::string> lines;
  for (auto& e : s.rt.log().entries()) lines.push_back(e.message);
  EXPECT_EQ(lines, (std::vector<std::string>{"HandleAdOpened event received", "HandleAdLeavingApplication event received",
                                             "HandleAdClosed event received"}));
}

// The component makes the same three requests as with a working network, then over 50 frames adds
// none and leaves no event pending.
TEST(Admob, WithoutANetworkThereIsNoAdvertNoRetryAndNoLogLine) {
  AdScene<OfflineAdvertising> s;
  s.run(5);
  EXPECT_TRUE(s.rt.log().entries().empty());
  EXPECT_EQ(s.net->banners, 1);
  EXPECT_EQ(s.net->interstitials, 2);
  EXPECT_EQ(s.net->pendingEvents(), 0u);
  EXPECT_EQ(s.rt.scene().find("AdBanner"), nullptr);
  EXPECT_EQ(s.rt.scene().find("AdFullScreen"), nullptr);
}

TEST(Admob, TheRewardedVideoShowsOnlyOnceLoaded) {
  AdScene<TestAdNetwork> s;
  s.run(0.7f);
  // The rewarded video uses the same object name as the interstitial, so that one is closed first;
  // otherwise the null checks below would find it.
  s.rt.scene().find("AdFullScreen")->getComponentInChildren<Button>()->click();
  s.rt.frame(0.1f);
  s.admob->ShowVideoRewardAd();
  EXPECT_EQ(s.rt.scene().find("AdFullScreen"), nullptr) << "nothing requested yet";
  EXPECT_TRUE(s.rt.bindings().call(*s.admob, "RequestRewardBasedVideo"));
  s.admob->ShowVideoRewardAd();
  EXPECT_EQ(s.rt.scene().find("AdFullScreen"), nullptr) << "not loaded yet";
  s.run(0.6f);
  EXPECT_TRUE(s.rt.bindings().call(*s.admob, "ShowVideoRewardAd"));
  EXPECT_NE(s.rt.scene().find("AdFullScreen"), nullptr);
  EXPECT_EQ(s.net->rewardBasedVideo()->adUnitId(), AdUnitIds::fromBuild().rewardedVideo);
}

TEST(Admob, HideBannerHidesItAndShowBannerAdPutsUpANewOne) {
  AdScene<TestAdNetwork> s;
  s.run(0.7f);
  // The reference reads as null once its object is destroyed, which lets the last check tell a
  // replaced banner from a hidden one. Hiding only makes the object inactive.
  Ref<SceneObject> banner = s.rt.scene().find("AdBanner");
  ASSERT_NE(banner.get(), nullptr);
  EXPECT_TRUE(s.rt.bindings().call(*s.admob, "Hide_Banner"));
  EXPECT_FALSE(banner->activeInHierarchy());
  EXPECT_TRUE(s.rt.bindings().call(*s.admob, "ShowBannerAD"));
  EXPECT_EQ(s.net->banners, 2);
  // The new banner is requested at once but needs these frames to load.
  s.run(0.6f);
  SceneObject* again = s.rt.scene().find("AdBanner");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(banner.get(), nullptr) << "the replaced banner goes";
}

// The network outlives the scene, so requests of the first scene are still outstanding when the
// second makes its own: 1 + 1 banners and 2 + 2 interstitials. A single opened event shows that
// the old ones display nothing.
TEST(Admob, EverySceneLoadRequestsAgainAndEventsOfTheOldSceneReachNothing) {
  AdScene<TestAdNetwork> s;
  s.rt.frame(0.1f);
  s.rt.reloadScene();  // before anything has loaded
  s.rt.frame(0.1f);
  EXPECT_EQ(s.builds, 2);
  EXPECT_EQ(s.net->banners, 2);
  EXPECT_EQ(s.net->interstitials, 4);
  s.run(1);
  EXPECT_EQ(s.logged("HandleAdOpened event received"), 1) << "only the new scene's component shows one";
}

// Here the network object exists but is never given to the runtime, so the component's calls must
// cope with having no service.
TEST(Admob, WithoutAnAdvertisingServiceItDoesNothing) {
  AdScene<TestAdNetwork> s(false);
  s.run(1);
  s.admob->ShowVideoRewardAd();
  s.admob->Hide_Banner();
  EXPECT_EQ(s.admob->currentBanner(), nullptr);
  EXPECT_TRUE(s.rt.log().entries().empty());
}

}  // namespace
}  // namespace g51
