/*
 * Keeps the clock and the queue of load events, and creates the placements that fill it.
 * schedule() stamps an event with its due time and a sequence number and makes sure a pump exists;
 * the pump drives advance(), which runs what is due. Placements register as raw pointers, so they
 * must unregister before they die.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>

#include "platform/ads/AdEventPump.h"
#include "platform/ads/SimulatedAd.h"
#include "platform/ads/SimulatedBanner.h"
#include "platform/ads/SimulatedInterstitial.h"
#include "platform/ads/SimulatedRewardedVideo.h"
#include "platform/core/Runtime.h"

namespace g51 {

SimulatedAdNetwork::SimulatedAdNetwork(Runtime& runtime) : runtime_(&runtime) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // Placements may outlive the network (their owners hold them): they stop talking to it.
  for (SimulatedAd* ad : ads_) ad->detach();
  ads_.clear();
  if (pump_) pump_->network_ = nullptr;
  // Dropping the events releases the placements they hold. Detaching came first, so a placement
  // destroyed here doesn't call back into this network.
  pending_.clear();
}

void SimulatedAdNetwork::initialize(const std::string& appId) {
  appId_ = appId;
  initialized_ = true;
}

std::shared_ptr<BannerView> SimulatedAdNetwork::createBanner(const std::string& adUnitId, AdSize size,
                                                             AdPosition position) {
  return std::make_shared<SimulatedBanner>(*this, adUnitId, size, position);
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::createInterstitial(const std::string& adUnitId) {
  return std::make_shared<SimulatedInterstitial>(*this, adUnitId);
}

std::shared_ptr<RewardBasedVideoAd> SimulatedAdNetwork::rewardBasedVideo() {
  if (!rewarded_) rewarded_ = std::make_shared<SimulatedRewardedVideo>(*this);
  return rewarded_;
}

void SimulatedAdNetwork::schedule(double delaySeconds, std::function<void()> fire) {
  // A negative delay counts as zero. At clock 2.0 a delay of 0.5 gives a due time of 2.5.
  pending_.push_back({clock_ + std::max(0.0, delaySeconds), ++seq_, std::move(fire)});
  ensurePump();
}

void SimulatedAdNetwork::advance(float seconds) {
  // A zero or negative step leaves the clock alone but still fires events already due. The 1e-9 s
  // tolerance below keeps rounding in the summed steps from holding an event back a frame.
  if (seconds > 0) clock_ += seconds;
  if (pending_.empty()) return;
  // Take the due events out first: a handler may load again, which schedules more.
  auto notDue = std::stable_partition(pending_.begin(), pending_.end(),
                                      [&](const Pending& p) { return p.due > clock_ + 1e-9; });
  std::vector<Pending> due(std::make_move_iterator(notDue), std::make_move_iterator(pending_.end()));
  pending_.erase(notDue, pending_.end());
  // Equal due times fall back on seq, so loads asked for at the same clock reading end in the
  // order they were asked.
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  // Anything a handler schedules, even without delay, waits for the next advance().
  for (Pending& p : due) p.fire();
}

void SimulatedAdNetwork::ensurePump() {
  if (pump_) return;
  SceneObject& o = runtime_->scene().createObject("AdEvents");
  pump_ = &o.addComponent<AdEventPump>();
  pump_->network_ = this;
}

void SimulatedAdNetwork::pumpGone(AdEventPump* pump) {
  // The comparison keeps a late report from an old pump from clearing its replacement.
  if (pump_ == pump) pump_ = nullptr;
}

void SimulatedAdNetwork::unregisterAd(SimulatedAd* ad) { std::erase(ads_, ad); }

}  // namespace g51
