#pragma once
// The on-screen ignition switch: three labels Start, Acc-On and Off. A press on a label moves
// the key (InputChannel item 9: -1 off, 0 accessories on, 1 start); Start is spring-loaded and
// drops back to Acc-On when the pointer is released. The label of the key's position is
// highlighted inside the simulation's step.
#include "platform/math/Color.h"
#include "platform/ui/Text.h"
#include "vehicle_ui/controls/AttachedHandler.h"
#include "platform/core/Ref.h"

namespace g51 {

class Bindings;
class SimVehicle;

class IgnitionKey : public Component {
 public:
  static constexpr const char* kClassName = "IgnitionKey";
  const char* className() const override { return kClassName; }
  /// StartPressed, AccOnPressed, OffPressed and ReleaseKey, for other scene controls.
  static void registerBindings(Bindings& b);

  Ref<SimVehicle> vehicle;
  Ref<Text> start;
  Ref<Text> accOn;
  Ref<Text> off;
  Color normalColor = Color::hex("#999999");  ///< labels away from the key position
  Color highlightColor = Color::white();      ///< the label of the key position

  /// One notch towards Start: Off -> Acc-On -> Start; anything else stays.
  void StartPressed();
  void AccOnPressed();
  void OffPressed();
  /// Letting go: Start springs back to Acc-On.
  void ReleaseKey();

  unsigned pointerEvents() const override { return PointerMask::Press | PointerMask::Release; }
  void onEnable() override;
  void onDisable() override;
  void onPointerPress(const PointerEvent& e) override;
  void onPointerRelease(const PointerEvent& e) override;

 private:
  void UpdateKeyInput();
  void SetHighlight(Text* label, bool highlight);
  int readKey() const;
  void writeKey(int value);

  AttachedHandler<> m_stepHandler;
};

}  // namespace g51
