#pragma once
// The placeholder that stands for an advert on screen: a clearly labelled panel on its own
// canvas above the game's UI. A banner is a strip at the top or bottom; a full-screen advert
// covers everything and takes every tap. The panel tells its placement when it is tapped and
// when it goes (a scene load removes it with the scene).
#include <functional>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/core/Component.h"

namespace g51 {

class Scene;

class AdPanel : public Component {
 public:
  static constexpr const char* kClassName = "AdPanel";
  const char* className() const override { return kClassName; }

  static constexpr int kSortingOrder = 1000;  ///< above every game canvas
  static constexpr float kBannerWidth = 640, kBannerHeight = 100;  ///< canvas units

  struct Callbacks {
    std::function<void()> tapped;
    std::function<void()> gone;
  };

  /// Builds the panel in `scene` and returns its root, named "AdBanner" or "AdFullScreen"; the
  /// tappable panel below it is "<root>Panel", its caption "<root>Label".
  static SceneObject& build(Scene& scene, const std::string& caption, bool fullScreen, AdPosition position,
                            Callbacks callbacks);

  /// The placement no longer listens (it went first).
  void forget() { callbacks_ = {}; }
  ~AdPanel() override { notifyGone(); }
  void onDestroy() override { notifyGone(); }

 private:
  void notifyGone();
  Callbacks callbacks_;
};

}  // namespace g51
