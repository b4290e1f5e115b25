#pragma once
// A banner: a strip at the top or bottom of the screen. Showing right after asking for the
// load is fine: the banner appears once it has loaded, and stays loaded while hidden.
#include "platform/ads/AdPlacement.h"
#include "platform/ads/AdRequest.h"

namespace g51 {

/// The network's standard banner, 320 x 50 density-independent pixels.
enum class AdSize { Banner };
enum class AdPosition { Top, Bottom };

class BannerView : public AdPlacement {
 public:
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

 protected:
  BannerView(std::string adUnitId, AdSize size, AdPosition position)
      : AdPlacement(std::move(adUnitId)), size_(size), position_(position) {}

 private:
  AdSize size_;
  AdPosition position_;
};

}  // namespace g51
