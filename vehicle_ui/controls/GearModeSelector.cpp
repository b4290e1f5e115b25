#include "vehicle_ui/controls/GearModeSelector.h"

#include "platform/core/Scene.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/core/LiveRef.h"
#include "vehicle_ui/controls/UiPlacement.h"

namespace g51 {

void GearModeSelector::onEnable() {
  // Forget what was shown so the first step after every enable redraws both.
  m_prevGearMode = -1;
  m_prevGearInput = -1;
  if (isLive(vehicle)) {
    // Guarded like an engine hook: a short channel is logged under this widget's name and
    // the simulation's other callbacks still run.
    m_stepHandler.attach(vehicle->beforeIntegrationStep(),
                         [this] { scene().guarded(*this, "UpdateInputState", [this] { UpdateInputState(); }); });
  }
}

void GearModeSelector::onDisable() { m_stepHandler.detach(); }

void GearModeSelector::UpdateInputState() {
  if (!isLive(vehicle)) return;
  const VehicleStateBus& bus = vehicle->bus();
  int gearInput = bus.read(VehicleStateBus::kInputChannel, VehicleStateBus::kGearModeRequest);
  int gearMode = bus.read(VehicleStateBus::kVehicleChannel, VehicleStateBus::kEngagedGearMode);
  if (gearMode != m_prevGearMode) {
    HighlightGear(gearMode);
    m_prevGearMode = gearMode;
  }
  // The cache takes the value even when the marker could not move: no retry until it changes.
  if (gearInput != m_prevGearInput) {
    MoveGearSelector(gearInput);
    m_prevGearInput = gearInput;
  }
}

void GearModeSelector::HighlightGear(int gearMode) {
  ClearEngagedGearMode();
  SetGraphicColor(GearToGraphic(gearMode), selectedColor);
}

void GearModeSelector::MoveGearSelector(int gearInput) {
  if (!isLive(selector)) return;
  Graphic* graphic = GearToGraphic(gearInput);
  if (!graphic) return;
  moveOnto(*selector, graphic->object());
}

void GearModeSelector::ClearEngagedGearMode() {
  for (Graphic* g : {gearM, gearP, gearR, gearN, gearD, gearL}) SetGraphicColor(g, unselectedColor);
}

Graphic* GearModeSelector::GearToGraphic(int gearMode) const {
  Graphic* graphic = nullptr;
  switch (gearMode) {
    case VehicleStateBus::kGearModeM: graphic = gearM; break;
    case VehicleStateBus::kGearModeP: graphic = gearP; break;
    case VehicleStateBus::kGearModeR: graphic = gearR; break;
    case VehicleStateBus::kGearModeN: graphic = gearN; break;
    case VehicleStateBus::kGearModeD: graphic = gearD; break;
    case VehicleStateBus::kGearModeL: graphic = gearL; break;
    default: return nullptr;
  }
  return isLive(graphic) ? graphic : nullptr;
}

int GearModeSelector::GraphicToGear(const Graphic* graphic) const {
  if (!graphic) return -1;
  const Graphic* letters[] = {gearM, gearP, gearR, gearN, gearD, gearL};
  for (int mode = 0; mode < 6; ++mode)
    if (letters[mode] == graphic) return mode;
  return -1;
}

void GearModeSelector::SetGraphicColor(Graphic* graphic, const Color& color) {
  if (isLive(graphic)) graphic->color = color;
}

void GearModeSelector::onPointerPress(const PointerEvent& e) {
  if (!isLive(vehicle) || e.button != 0) return;
  if (!e.hit) return;
  // The hit object's own graphic, or else the first one below it.
  Graphic* graphic = e.hit->getComponent<Graphic>();
  if (!graphic) graphic = e.hit->getComponentInChildren<Graphic>();
  if (!graphic) return;
  int gear = GraphicToGear(graphic);
  if (gear >= 0) vehicle->bus().write(VehicleStateBus::kInputChannel, VehicleStateBus::kGearModeRequest, gear);
}

}  // namespace g51
