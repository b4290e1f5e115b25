/*
 * Turns the state of a simulated vehicle into five lines of text and shows or hides the label and
 * panel that carry them. onEnable settles which vehicle is read; onUpdate then matches both
 * objects to showData and, while it is on, rewrites the label from figures(). The references are
 * checked again on each use, because their targets can be detached or destroyed between frames.
 */
#include "platform/vehicle_sim/TelemetryDisplay.h"

#include <cmath>
#include <cstdio>

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle_sim/SimVehicle.h"

namespace g51 {

namespace {

const char* modeLetter(GearMode m) {
  switch (m) {
    case GearMode::M: return "M";
    case GearMode::P: return "P";
    case GearMode::R: return "R";
    case GearMode::N: return "N";
    case GearMode::D: return "D";
    case GearMode::L: return "L";
  }
  return "-";
}

const char* flag(int32_t v) { return v != 0 ? "ON" : "-"; }

}  // namespace

void TelemetryDisplay::onEnable() {
  // A vehicle set beforehand is kept; the search runs only when there is none.
  if (!vehicle && attached()) vehicle = object().getComponentInParent<SimVehicle>();
}

SimVehicle* TelemetryDisplay::liveVehicle() const {
  return vehicle && vehicle->attached() && !vehicle->destroyed() ? vehicle : nullptr;
}

std::string TelemetryDisplay::figures() const {
  const SimVehicle* v = liveVehicle();
  // Without a live vehicle the text is empty, so onUpdate clears the label instead of leaving
  // stale figures.
  if (!v) return {};
  const SimVehicleModel& m = v->model();
  const VehicleStateBus& bus = v->bus();
  const auto item = [&](int i) { return bus.read(VehicleStateBus::kVehicleChannel, i); };
  const char* engine = m.engine().running() ? "running"
                       : m.engine().stalled() ? "stalled"
                       : m.engine().cranking() ? "cranking"
                                               : "off";
  char clutch[32];
  // A negative disengagement marks a drive without a clutch to report. Otherwise it is a fraction:
  // 0.25 prints as " 25 % open".
  if (m.clutchDisengagement() < 0)
    std::snprintf(clutch, sizeof clutch, "converter");
  else
    std::snprintf(clutch, sizeof clutch, "%3.0f %% open", m.clutchDisengagement() * 100);
  char out[512];
  // Text past 511 characters would be cut, not overrun the buffer. The factor 3.6 turns m/s into
  // km/h: 10 m/s prints as 36.0.
  std::snprintf(out, sizeof out,
                "Speed %6.1f km/h   Engine %5.0f rpm %s\n"
                "Gear  %s %d%s        Load %3.0f %%   Clutch %s\n"
                "Slip  FL %5.2f  FR %5.2f  RL %5.2f  RR %5.2f\n"
                "Aids  ABS %s  TCS %s  ESC %s  ASR %s   Steer %4.0f %%\n"
                "Time  %.2f s",
                m.forwardSpeed() * 3.6, m.engineRpm(), engine, modeLetter(m.gearbox().mode()),
                m.gearbox().engagedGear(), m.gearbox().shifting() ? " (shifting)" : "",
                m.engine().load() * 100, clutch, m.wheelSlip(0), m.wheelSlip(1), m.wheelSlip(2),
                m.wheelSlip(3), flag(item(VehicleStateBus::kAbsActing)),
                flag(item(VehicleStateBus::kTcsActing)), flag(item(VehicleStateBus::kEscActing)),
                flag(item(VehicleStateBus::kAsrActing)), m.aidedSteering() * 100,
                v->simulationTime());
  return out;
}

void TelemetryDisplay::onUpdate() {
  if (!text || !text->attached() || text->destroyed()) return;
  SceneObject& label = text->object();
  // The panel is optional: a null here skips it and the label still works.
  SceneObject* panel = backdrop && backdrop->attached() && !backdrop->destroyed() ? &backdrop->object() : nullptr;
  if (panel && panel->activeSelf() != showData) panel->setActive(showData);
  if (label.activeSelf() != showData) label.setActive(showData);
  if (showData) text->text = figures();
}

}  // namespace g51
