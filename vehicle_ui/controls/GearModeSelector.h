#pragma once
// The on-screen lever of an automatic gearbox: six mode letters M P R N D L. A press on a
// letter requests that mode (InputChannel item 6); the marker follows the requested mode and
// the letter of the mode the gearbox has engaged (VehicleChannel item 13) is highlighted.
// Request and engagement are separate items, so marker and highlight may sit apart for a
// while. It refreshes inside the simulation's step, not per rendered frame.
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "vehicle_ui/controls/AttachedHandler.h"
#include "platform/core/Ref.h"

namespace g51 {

class SimVehicle;
class SceneObject;

class GearModeSelector : public Component {
 public:
  static constexpr const char* kClassName = "GearModeSelector";
  const char* className() const override { return kClassName; }

  Ref<SimVehicle> vehicle;
  Color selectedColor = Color::hex("#E6E6E6");    ///< the engaged mode's letter
  Color unselectedColor = Color::hex("#999999");  ///< every other letter
  Ref<SceneObject> selector;  ///< the marker; only its position is changed
  Ref<Graphic> gearM;
  Ref<Graphic> gearP;
  Ref<Graphic> gearR;
  Ref<Graphic> gearN;
  Ref<Graphic> gearD;
  Ref<Graphic> gearL;

  unsigned pointerEvents() const override { return PointerMask::Press; }
  void onEnable() override;
  void onDisable() override;
  void onPointerPress(const PointerEvent& e) override;

 private:
  void UpdateInputState();
  void HighlightGear(int gearMode);
  void MoveGearSelector(int gearInput);
  void ClearEngagedGearMode();
  Graphic* GearToGraphic(int gearMode) const;
  int GraphicToGear(const Graphic* graphic) const;
  void SetGraphicColor(Graphic* graphic, const Color& color);

  int m_prevGearMode = -1;   ///< engaged mode last shown
  int m_prevGearInput = -1;  ///< requested mode last shown
  AttachedHandler<> m_stepHandler;
};

}  // namespace g51
