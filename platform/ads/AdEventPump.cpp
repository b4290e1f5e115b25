/*
 * Feeds frame time to the network and unlinks from it once, whether onDestroy or the destructor
 * runs first.
 */
#include "platform/ads/AdEventPump.h"

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Runtime.h"

namespace g51 {

AdEventPump::~AdEventPump() { release(); }

void AdEventPump::onUpdate() {
  if (network_) network_->advance(runtime().time().unscaledDeltaTime());
}

void AdEventPump::release() {
  if (!network_) return;
  network_->pumpGone(this);
  network_ = nullptr;
}

}  // namespace g51
