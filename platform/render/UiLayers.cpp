#include "platform/render/UiLayers.h"

#include <algorithm>

namespace g51 {

void UiLayers::arrange(const std::vector<UiVertex>& in, std::vector<UiVertex>& out, std::vector<UiRun>& runs) {
  out.clear();
  runs.clear();
  // Layers are kept between frames so their vectors keep their capacity.
  for (size_t i = 0; i < used_; ++i) {
    layers_[i].solid.clear();
    layers_[i].textured.clear();
  }
  used_ = 0;
  texturedBoxes_.clear();
  auto next = [&]() -> Layer& {
    if (used_ == layers_.size()) layers_.emplace_back();
    texturedBoxes_.clear();
    return layers_[used_++];
  };
  for (size_t i = 0; i + 2 < in.size(); i += 3) {
    const UiVertex* t = &in[i];
    const Box box{std::min({t[0].x, t[1].x, t[2].x}), std::min({t[0].y, t[1].y, t[2].y}),
                  std::max({t[0].x, t[1].x, t[2].x}), std::max({t[0].y, t[1].y, t[2].y})};
    const bool textured = t[0].u >= 0;
    if (used_ == 0) next();
    if (textured) {
      layers_[used_ - 1].textured.insert(layers_[used_ - 1].textured.end(), t, t + 3);
      // The second triangle of a quad lies in the first one's box.
      const Box* last = texturedBoxes_.empty() ? nullptr : &texturedBoxes_.back();
      if (!last || box.x0 < last->x0 || box.y0 < last->y0 || box.x1 > last->x1 || box.y1 > last->y1)
        texturedBoxes_.push_back(box);
      continue;
    }
    // Every solid triangle is tested against the layer's textured boxes; a screen with a
    // great deal of text starts a new layer now and then rather than testing thousands.
    const bool covers = texturedBoxes_.size() > kMaxBoxesPerLayer || std::any_of(texturedBoxes_.begin(), texturedBoxes_.end(),
                                    [&](const Box& b) { return b.overlaps(box); });
    Layer& layer = covers ? next() : layers_[used_ - 1];
    layer.solid.insert(layer.solid.end(), t, t + 3);
  }
  for (size_t i = 0; i < used_; ++i)
    for (const bool textured : {false, true}) {
      const std::vector<UiVertex>& v = textured ? layers_[i].textured : layers_[i].solid;
      if (v.empty()) continue;
      if (!runs.empty() && runs.back().textured == textured) {
        runs.back().count += v.size();
      } else {
        runs.push_back({out.size(), v.size(), textured});
      }
      out.insert(out.end(), v.begin(), v.end());
    }
}

}  // namespace g51
