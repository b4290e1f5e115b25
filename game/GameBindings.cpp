/*
 * Gathers the named operations of eight garage, drive and advert components into one Bindings
 * object, by calling the static registerBindings of each in turn.
 */
#include "game/GameBindings.h"

#include "game/ads/Admob.h"
#include "game/drive/CheckPoints.h"
#include "game/drive/DestroyStars.h"
#include "game/drive/VehicleMenu.h"
#include "game/garage/ChoseCar.h"
#include "game/garage/GarageFeedback.h"
#include "game/garage/IdleCam.h"
#include "game/garage/PerformanceStats.h"
#include "platform/core/Bindings.h"

namespace g51 {

// A new component whose operations the scene calls by name needs its own line here.
void registerGameBindings(Bindings& bindings) {
  ChoseCar::registerBindings(bindings);
  GarageFeedback::registerBindings(bindings);
  IdleCam::registerBindings(bindings);
  PerformanceStats::registerBindings(bindings);
  CheckPoints::registerBindings(bindings);
  DestroyStars::registerBindings(bindings);
  VehicleMenu::registerBindings(bindings);
  Admob::registerBindings(bindings);
}

}  // namespace g51
