/*
 * Collects the named operations of the gauge, the aids panel and the ignition key into one shared
 * Bindings.
 */
#include "vehicle_ui/KitBindings.h"

#include "vehicle_ui/controls/AidsPanel.h"
#include "vehicle_ui/controls/IgnitionKey.h"
#include "vehicle_ui/instruments/Gauge.h"

namespace g51 {

void registerKitBindings(Bindings& bindings) {
  Gauge::registerBindings(bindings);
  AidsPanel::registerBindings(bindings);
  IgnitionKey::registerBindings(bindings);
}

}  // namespace g51
