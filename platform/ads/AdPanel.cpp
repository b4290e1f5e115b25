/*
 * Builds an advert from plain UI objects: a canvas root, a tappable panel below it and a caption
 * below that. The component on the root holds the placement's callbacks; a tap on the panel's
 * button reaches them through it, and the root's removal reports that the advert is gone.
 */
#include "platform/ads/AdPanel.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace g51 {

SceneObject& AdPanel::build(Scene& scene, const std::string& caption, bool fullScreen, AdPosition position,
                            Callbacks callbacks) {
  const std::string name = fullScreen ? "AdFullScreen" : "AdBanner";
  SceneObject& root = scene.createObject(name);
  // A full-screen advert sorts at 1001 and a banner at 1000, so it covers a banner still showing.
  root.addComponent<Canvas>().sortingOrder = kSortingOrder + (fullScreen ? 1 : 0);
  root.addComponent<RectTransform>().stretchToParent();

  // Names a script can click: "AdBannerPanel", "AdFullScreenPanel".
  SceneObject& panel = scene.createObject(name + "Panel", &root);
  auto& rect = panel.addComponent<RectTransform>();
  if (fullScreen) {
    rect.stretchToParent();
  } else {
    bool top = position == AdPosition::Top;
    rect.place({0.5f, top ? 1.0f : 0.0f}, {0, 0}, {kBannerWidth, kBannerHeight});
  }
  auto& image = panel.addComponent<Image>();
  image.color = fullScreen ? Color::hex("#20252B") : Color::hex("#FFD84A");
  auto& button = panel.addComponent<Button>();
  button.targetGraphic = &image;

  SceneObject& label = scene.createObject(name + "Label", &panel);
  label.addComponent<RectTransform>().stretchToParent();
  auto& text = label.addComponent<Text>();
  text.text = caption;
  text.bold = true;
  text.fontSize = fullScreen ? 40 : 24;
  text.color = fullScreen ? Color::white() : Color::hex("#20252B");

  auto& self = root.addComponent<AdPanel>();
  self.callbacks_ = std::move(callbacks);
  // The listener reaches the panel through its own object, never through the placement.
  AdPanel* selfPtr = &self;
  button.onClick.addListener([selfPtr] {
    // A copy: the placement drops the panel's callbacks while it handles the tap.
    auto tapped = selfPtr->callbacks_.tapped;
    // After forget() the callback is empty and a tap does nothing.
    if (tapped) tapped();
  });
  return root;
}

// Runs from both onDestroy and the destructor, so the callbacks are emptied before the call: the
// second run finds nothing, and the placement hears of the loss at most once.
void AdPanel::notifyGone() {
  auto gone = std::move(callbacks_.gone);
  callbacks_ = {};
  if (gone) gone();
}

}  // namespace g51
