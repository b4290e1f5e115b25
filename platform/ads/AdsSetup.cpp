/*
 * Chooses a simulated network by an exact, case-sensitive match of the mode and hands it to the
 * Runtime; a mode such as "Test" therefore counts as unknown.
 */
#include "platform/ads/AdsSetup.h"

#include "platform/ads/OfflineAdvertising.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/core/Runtime.h"

namespace g51 {

bool installAds(Runtime& runtime, const std::string& mode) {
  std::shared_ptr<AdvertisingSdk> sdk;
  bool known = mode == "offline" || mode == "test";
  if (mode == "test")
    sdk = std::make_shared<TestAdNetwork>(runtime);
  else
    sdk = std::make_shared<OfflineAdvertising>(runtime);
  runtime.setAds(std::move(sdk));
  return known;
}

}  // namespace g51
