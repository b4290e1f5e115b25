/*
 * Takes one placement from its load through showing to closing. load() queues completeLoad() on
 * the network's clock; a filled load opens a wanted banner at once, while the full-screen kinds
 * wait for present(). The panel reports back through tapped() and panelGone(). Once detach() has
 * cleared network_, loading, completing a load and opening a panel do nothing.
 */
#include "platform/ads/SimulatedAd.h"

#include "platform/ads/AdPanel.h"
#include "platform/ads/AdPlacement.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Runtime.h"

namespace g51 {

SimulatedAd::SimulatedAd(SimulatedAdNetwork& network, AdPlacement& owner, AdKind kind, AdPosition position)
    : network_(&network), owner_(owner), kind_(kind), position_(position) {
  network.registerAd(this);
}

SimulatedAd::~SimulatedAd() {
  removePanel();
  // Without this the network's destructor would call detach() through a dangling pointer.
  if (network_) network_->unregisterAd(this);
}

void SimulatedAd::load() {
  if (!network_) return;
  // Two quick loads get generations 1 and 2. When the first event fires, generation_ is already 2,
  // so completeLoad() returns without touching the flags.
  uint64_t generation = ++generation_;
  loading_ = true;
  loaded_ = false;
  // wanted_ survives the reload, so completeLoad() puts the banner back when the new load fills.
  if (kind_ == AdKind::Banner) removePanel();
  // The pending event holds the placement, so a load that its owner has let go of still ends.
  std::shared_ptr<AdPlacement> keep = owner_.shared_from_this();
  network_->schedule(network_->loadOutcome().delaySeconds,
                     [keep, this, generation] { completeLoad(generation); });
}

void SimulatedAd::completeLoad(uint64_t generation) {
  if (!network_ || generation != generation_) return;
  loading_ = false;
  SimulatedAdNetwork::LoadOutcome outcome = network_->loadOutcome();
  if (!outcome.filled) {
    owner_.onAdFailedToLoad.raise(owner_, AdEventArgs{outcome.error});
    return;
  }
  loaded_ = true;
  if (kind_ == AdKind::Banner && wanted_) openPanel();
  owner_.onAdLoaded.raise(owner_, AdEventArgs{});
}

void SimulatedAd::setWanted(bool wanted) {
  wanted_ = wanted;
  // Before a load has filled only the wish is stored; completeLoad() acts on it later.
  if (!loaded_) return;
  if (wanted && !panel_) openPanel();
  if (panel_) panel_->setActive(wanted);
}

void SimulatedAd::present() {
  // A panel still up refuses a second showing even if another load has filled meanwhile; that load
  // stays available.
  if (!loaded_ || panel_ || !network_) return;
  openPanel();
  loaded_ = false;  // one showing per load
  owner_.onAdOpening.raise(owner_, AdEventArgs{});
}

bool SimulatedAd::visible() const { return panel_ && panel_->activeInHierarchy(); }

std::string SimulatedAd::caption() const {
  switch (kind_) {
    case AdKind::Banner:
      return "TEST ADVERT - banner - " + owner_.adUnitId();
    case AdKind::Interstitial:
      return "TEST ADVERT - interstitial\n" + owner_.adUnitId() + "\n\nTap to close";
    case AdKind::RewardedVideo:
      return "TEST ADVERT - rewarded video\n" + owner_.adUnitId() + "\n\nTap to close";
  }
  return "TEST ADVERT";
}

void SimulatedAd::openPanel() {
  if (!network_ || panel_) return;
  // The callbacks hold the placement weakly, so a panel doesn't keep it alive. This object is a
  // member of the placement, so once that has expired `this` must not be used.
  std::weak_ptr<AdPlacement> alive = owner_.weak_from_this();
  AdPanel::Callbacks callbacks;
  callbacks.tapped = [alive, this] {
    if (alive.lock()) tapped();
  };
  callbacks.gone = [alive, this] {
    if (alive.lock()) panelGone();
  };
  bool fullScreen = kind_ != AdKind::Banner;
  panel_ = &AdPanel::build(network_->runtime().scene(), caption(), fullScreen, position_, std::move(callbacks));
}

void SimulatedAd::removePanel() {
  if (!panel_) return;
  SceneObject* panel = panel_;
  panel_ = nullptr;
  if (auto* p = panel->getComponent<AdPanel>()) p->forget();
  if (!panel->destroyed()) panel->scene().destroy(*panel);
}

void SimulatedAd::tapped() {
  if (kind_ == AdKind::Banner) {
    // A banner tap would open the advertiser's page: the player leaves and comes back.
    owner_.onAdOpening.raise(owner_, AdEventArgs{});
    owner_.onAdLeavingApplication.raise(owner_, AdEventArgs{});
    owner_.onAdClosed.raise(owner_, AdEventArgs{});
    return;
  }
  // The panel goes before closed is raised, so a handler can show a newly filled load: present()
  // refuses while panel_ is set.
  removePanel();
  owner_.onAdClosed.raise(owner_, AdEventArgs{});
}

}  // namespace g51
