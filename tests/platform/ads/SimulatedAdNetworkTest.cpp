/*
 * Checks two simulated advert networks through the public placement interface: one whose loads
 * fail, and one which draws test panels in the scene. A placement is created by the network,
 * loaded, and shown once its load has come through, with its events gathered in an EventLog.
 * Simulated time moves either by calling advance on the network or by running frames of the
 * runtime, and the tests use frames where scene objects or the delivery of events during play
 * matter. The last tests cover choosing a network by mode and the unit ids set by the build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdPanel.h"
#include "platform/ads/AdUnitIds.h"
#include "platform/ads/AdsSetup.h"
#include "platform/ads/OfflineAdvertising.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

/// Records every event of a placement as "loaded", "failed:<message>", "opening", ...
struct EventLog {
  std::vector<std::string> lines;
  // The handlers hold a pointer to this log, so it must neither move nor be destroyed while the
  // placement can still raise events.
  void attach(AdPlacement& p) {
    p.onAdLoaded.add([this](AdPlacement&, const AdEventArgs&) { lines.push_back("loaded"); });
    p.onAdFailedToLoad.add([this](AdPlacement&, const AdEventArgs& a) { lines.push_back("failed:" + a.message); });
    p.onAdOpening.add([this](AdPlacement&, const AdEventArgs&) { lines.push_back("opening"); });
    p.onAdClosed.add([this](AdPlacement&, const AdEventArgs&) { lines.push_back("closed"); });
    p.onAdLeavingApplication.add([this](AdPlacement&, const AdEventArgs&) { lines.push_back("leaving"); });
  }
};

// The runtime is declared before the network because the network is constructed from it. The
// constructor then installs the network as the runtime's advertising service.
template <class Network>
struct AdsFixture {
  test::TestRuntime rt;
  std::shared_ptr<Network> net = std::make_shared<Network>(rt);
  AdsFixture() { rt.setAds(net); }
  /// Frames of 0.1 s until `seconds` of unscaled time have passed.
  void run(float seconds) {
    // Adding a half rounds to the nearest frame count, so a product just under a whole number does
    // not lose a frame: 0.3 s gives 3.5, cut to 3.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) rt.frame(0.1f);
  }
  SceneObject* panelNamed(const std::string& name) { return rt.scene().find(name); }
};

TEST(OfflineAdvertising, EveryLoadFailsAfterAShortDelayAndNothingIsDrawn) {
  AdsFixture<OfflineAdvertising> f;
  auto banner = f.net->createBanner("b", AdSize::Banner, AdPosition::Top);
  auto inter = f.net->createInterstitial("i");
  EventLog bannerLog, interLog;
  bannerLog.attach(*banner);
  interLog.attach(*inter);
  banner->loadAd(AdRequest{});
  banner->show();
  inter->loadAd(AdRequest{});

  // Half the delay passes here and a full one below, so the failure is bracketed between 0.5 and
  // 1.5 delays without relying on the exact moment.
  f.net->advance(static_cast<float>(OfflineAdvertising::kFailDelay) * 0.5f);
  EXPECT_TRUE(bannerLog.lines.empty());
  f.net->advance(static_cast<float>(OfflineAdvertising::kFailDelay));
  std::vector<std::string> failed{std::string("failed:") + OfflineAdvertising::kError};
  EXPECT_EQ(bannerLog.lines, failed);
  EXPECT_EQ(interLog.lines, failed);
  EXPECT_FALSE(inter->isLoaded());
  inter->show();
  // A long wait, so that a retry or a postponed showing would have added a line to the log.
  f.net->advance(10);
  EXPECT_EQ(interLog.lines, failed) << "no retry and no showing without a load";
  EXPECT_EQ(f.panelNamed("AdBanner"), nullptr);
  EXPECT_EQ(f.panelNamed("AdFullScreen"), nullptr);
}

TEST(TestAdNetwork, InterstitialLoadsAfterHalfASecondShowsOnceAndATapClosesIt) {
  AdsFixture<TestAdNetwork> f;
  auto inter = f.net->createInterstitial("inter-unit");
  EventLog log;
  log.attach(*inter);
  inter->loadAd(AdRequest{});
  // Brackets the half-second load: not ready at 0.45 s, ready at 0.55 s.
  f.net->advance(0.45f);
  EXPECT_FALSE(inter->isLoaded());
  f.net->advance(0.1f);
  ASSERT_TRUE(inter->isLoaded());
  EXPECT_EQ(log.lines, std::vector<std::string>{"loaded"});

  inter->show();
  inter->show();  // already showing: no second opening
  EXPECT_EQ(log.lines, (std::vector<std::string>{"loaded", "opening"}));
  EXPECT_FALSE(inter->isLoaded()) << "a shown interstitial is used up";
  SceneObject* panel = f.panelNamed("AdFullScreen");
  ASSERT_NE(panel, nullptr);
  Text* caption = panel->getComponentInChildren<Text>();
  ASSERT_NE(caption, nullptr);
  EXPECT_NE(caption->text.find("TEST ADVERT"), std::string::npos);
  EXPECT_NE(caption->text.find("inter-unit"), std::string::npos);

  Button* tap = panel->getComponentInChildren<Button>();
  ASSERT_NE(tap, nullptr);
  // The closed event is raised within the click itself, while the panel object lasts until the end
  // of the frame.
  tap->click();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"loaded", "opening", "closed"}));
  f.rt.frame(0.1f);  // the panel goes at the end of the frame
  EXPECT_EQ(f.panelNamed("AdFullScreen"), nullptr);
  inter->show();
  EXPECT_EQ(log.lines.size(), 3u) << "not loaded any more";
}

TEST(TestAdNetwork, BannerShownBeforeItLoadsAppearsOnLoadAndHidesWithoutUnloading) {
  AdsFixture<TestAdNetwork> f;
  auto banner = f.net->createBanner("banner-unit", AdSize::Banner, AdPosition::Top);
  EventLog log;
  log.attach(*banner);
  banner->loadAd(AdRequest{});
  // A show before the load is remembered: nothing is drawn yet, and the panel appears when the
  // load completes.
  banner->show();
  EXPECT_EQ(f.panelNamed("AdBanner"), nullptr);
  f.net->advance(0.5f);
  SceneObject* panel = f.panelNamed("AdBanner");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy());
  // At the top edge of the canvas.
  auto* rect = panel->findChild("AdBannerPanel")->getComponent<RectTransform>();
  EXPECT_EQ(rect->anchorMin.y, 1.0f);

  // Hiding just deactivates the panel, so the pointer stays valid and the next show brings back
  // the same object.
  banner->hide();
  EXPECT_FALSE(panel->activeInHierarchy());
  banner->show();
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(f.panelNamed("AdBanner"), panel) << "shown again, not loaded again";

  panel->getComponentInChildren<Button>()->click();
  // Hiding and showing raised no events. The three after loaded all come from the one tap, which
  // for a banner also reports leaving the application.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}));
}

TEST(TestAdNetwork, EventsArriveDuringFramesOnUnscaledTimeEvenWhilePaused) {
  AdsFixture<TestAdNetwork> f;
  // Scaled time stands still from here on, so a load timed by it would never finish.
  f.rt.time().setTimeScale(0);
  auto inter = f.net->createInterstitial("i");
  EventLog log;
  log.attach(*inter);
  inter->loadAd(AdRequest{});
  // Frames instead of advance, to show that running the game delivers the events: nothing after
  // 0.4 s, loaded by 0.7 s.
  f.run(0.4f);
  EXPECT_TRUE(log.lines.empty());
  f.run(0.3f);
  EXPECT_EQ(log.lines, std::vector<std::string>{"loaded"});
}

TEST(TestAdNetwork, ALaterLoadReplacesOneStillUnderWay) {
  AdsFixture<TestAdNetwork> f;
  auto inter = f.net->createInterstitial("i");
  EventLog log;
  log.attach(*inter);
  inter->loadAd(AdRequest{});
  f.net->advance(0.3f);
  // Restarts the half second at 0.3 s. At 0.6 s the first load would have been due, but the new
  // one is due at 0.8 s, so a single loaded event arrives by 0.9 s.
  inter->loadAd(AdRequest{});
  f.net->advance(0.3f);
  EXPECT_TRUE(log.lines.empty()) << "the first load ended silently";
  f.net->advance(0.3f);
  EXPECT_EQ(log.lines, std::vector<std::string>{"loaded"});
}

TEST(TestAdNetwork, APlacementLetGoOfStillFinishesLoading) {
  AdsFixture<TestAdNetwork> f;
  EventLog log;
  {
    auto inter = f.net->createInterstitial("i");
    log.attach(*inter);
    inter->loadAd(AdRequest{});
  }
  // The test's own reference is gone by now, so the load under way must keep the placement alive
  // until its event is delivered, and then leave nothing pending.
  f.net->advance(0.6f);
  EXPECT_EQ(log.lines, std::vector<std::string>{"loaded"});
  EXPECT_EQ(f.net->pendingEvents(), 0u);
}

TEST(TestAdNetwork, ASceneLoadTakesThePanelsAwayAndAdvertsWorkInTheNextScene) {
  AdsFixture<TestAdNetwork> f;
  f.rt.scenes().add("one", [](Scene&) {});
  f.rt.loadSceneNow("one");
  auto banner = f.net->createBanner("b", AdSize::Banner, AdPosition::Bottom);
  banner->loadAd(AdRequest{});
  banner->show();
  f.run(0.6f);
  ASSERT_NE(f.panelNamed("AdBanner"), nullptr);

  // The banner outlives the scene which held its panel, so it must notice that the panel is gone
  // and not use a stale pointer.
  f.rt.reloadScene();
  f.rt.frame(0.1f);
  EXPECT_EQ(f.panelNamed("AdBanner"), nullptr);
  banner->hide();  // the placement no longer has a panel: nothing to touch
  banner->loadAd(AdRequest{});
  banner->show();
  f.run(0.6f);
  SceneObject* panel = f.panelNamed("AdBanner");
  ASSERT_NE(panel, nullptr) << "a new pump delivers the load in the new scene";
  // A bottom banner is anchored at 0, where the top banner in the earlier test is at 1.
  EXPECT_EQ(panel->findChild("AdBannerPanel")->getComponent<RectTransform>()->anchorMin.y, 0.0f);
}

TEST(TestAdNetwork, PlacementsOutlivingTheNetworkGoQuiet) {
  std::shared_ptr<InterstitialAd> inter;
  // Declared outside the block, like the placement, because the handlers still refer to it after
  // the network has gone.
  EventLog log;
  {
    AdsFixture<TestAdNetwork> f;
    inter = f.net->createInterstitial("i");
    log.attach(*inter);
    inter->loadAd(AdRequest{});
  }
  // With its network destroyed, the placement must treat each call as doing nothing: no load, no
  // panel and no event, not even a failure.
  inter->loadAd(AdRequest{});
  inter->show();
  EXPECT_FALSE(inter->isLoaded());
  EXPECT_TRUE(log.lines.empty());
}

TEST(TestAdNetwork, RewardedVideoIsOneInstanceNamedByItsLoad) {
  AdsFixture<TestAdNetwork> f;
  auto video = f.net->rewardBasedVideo();
  EXPECT_EQ(video, f.net->rewardBasedVideo());
  EventLog log;
  log.attach(*video);
  video->show();
  EXPECT_TRUE(log.lines.empty()) << "nothing to show before a load";
  // The unit id is given with the load, not on creation as for the other kinds, since there is a
  // single video placement per network.
  video->loadAd(AdRequest{}, "video-unit");
  EXPECT_EQ(video->adUnitId(), "video-unit");
  f.net->advance(0.5f);
  ASSERT_TRUE(video->isLoaded());
  video->show();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"loaded", "opening"}));
  SceneObject* panel = f.panelNamed("AdFullScreen");
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->getComponentInChildren<Text>()->text.find("rewarded video"), std::string::npos);
}

TEST(TestAdNetwork, InitialiseRecordsTheApplication) {
  AdsFixture<TestAdNetwork> f;
  // The tests above load adverts without calling initialize, so loading does not depend on it.
  EXPECT_FALSE(f.net->initialized());
  f.net->initialize("app-x");
  EXPECT_TRUE(f.net->initialized());
  EXPECT_EQ(f.net->appId(), "app-x");
}

TEST(AdsSetup, InstallsTheNetworkNamedOnTheCommandLine) {
  struct Case {
    const char* mode;
    bool known;
    bool fills;
  };
  // An unknown mode is reported by the false result but still leaves a network installed, one
  // which does not fill, so callers need no null check.
  for (Case c : {Case{"offline", true, false}, Case{"test", true, true}, Case{"vendor", false, false}}) {
    test::TestRuntime rt;
    EXPECT_EQ(installAds(rt, c.mode), c.known) << c.mode;
    auto* sdk = rt.ads();
    ASSERT_NE(sdk, nullptr) << c.mode;
    auto inter = sdk->createInterstitial("i");
    inter->loadAd(AdRequest{});
    // The cast holds because each of these modes installs a SimulatedAdNetwork. One second is well
    // past the half second a test load takes.
    static_cast<SimulatedAdNetwork*>(sdk)->advance(1.0f);
    EXPECT_EQ(inter->isLoaded(), c.fills) << c.mode;
  }
}

TEST(AdUnitIds, ComeFromTheBuildAndAreDistinct) {
  AdUnitIds ids = AdUnitIds::fromBuild();
  EXPECT_FALSE(ids.appId.empty());
  // Compared with the build's own macros and not with literals, so the test holds for whichever
  // ids a build is given.
  EXPECT_EQ(ids.appId, G51_AD_APP_ID);
  EXPECT_EQ(ids.banner, G51_AD_BANNER_ID);
  EXPECT_EQ(ids.interstitial, G51_AD_INTERSTITIAL_ID);
  EXPECT_EQ(ids.rewardedVideo, G51_AD_REWARDED_ID);
  EXPECT_NE(ids.banner, ids.interstitial);
}

}  // namespace
}  // namespace g51
