#pragma once
// The part every simulated placement shares: loading on the network's clock, the loaded
// flag, and the placeholder panel that stands for the advert on screen. A placement owns one
// and forwards its calls to it.
//
// A load asked for while another is under way replaces it: only the latest load raises its
// event. The panel lives in the active scene; a scene load removes it, and the placement
// simply no longer shows.
#include <cstdint>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/core/Ref.h"

namespace g51 {

class AdPlacement;
class SceneObject;
class SimulatedAdNetwork;

enum class AdKind { Banner, Interstitial, RewardedVideo };

class SimulatedAd {
 public:
  SimulatedAd(SimulatedAdNetwork& network, AdPlacement& owner, AdKind kind,
              AdPosition position = AdPosition::Top);
  ~SimulatedAd();
  SimulatedAd(const SimulatedAd&) = delete;
  SimulatedAd& operator=(const SimulatedAd&) = delete;

  void load();
  bool loaded() const { return loaded_; }
  bool loading() const { return loading_; }

  /// Banner: shown whenever loaded while wanted, hidden (still loaded) otherwise.
  void setWanted(bool wanted);
  bool wanted() const { return wanted_; }
  /// Interstitial and rewarded video: covers the screen and raises opening when loaded and
  /// not already showing; the load is used up. A tap on it closes it and raises closed.
  void present();

  /// The placeholder on screen, or null.
  SceneObject* panel() const { return panel_; }
  bool visible() const;

  /// The network is going away: loads in flight are forgotten and nothing new is asked.
  void detach() { network_ = nullptr; }

 private:
  void completeLoad(uint64_t generation);
  void openPanel();
  void removePanel();
  void tapped();
  void panelGone() { panel_ = nullptr; }
  std::string caption() const;

  SimulatedAdNetwork* network_;
  AdPlacement& owner_;
  AdKind kind_;
  AdPosition position_;
  uint64_t generation_ = 0;  ///< the latest load; earlier ones end silently
  bool loading_ = false;
  bool loaded_ = false;
  bool wanted_ = false;
  Ref<SceneObject> panel_;
};

}  // namespace g51
