#pragma once
// The configuration dialog: the chase camera's field of view on a slider, and the
// head-motion and motion-platform settings (layout only; typing into the host or port field
// switches the keyboard driving off until the typing ends).
namespace g51 {

class UiBuilder;
struct KitSceneParts;

class KitConfigDialogBuilder {
 public:
  static constexpr float kMinFovDeg = 30;
  static constexpr float kMaxFovDeg = 100;
  static void build(UiBuilder& ui, KitSceneParts& parts);
};

}  // namespace g51
