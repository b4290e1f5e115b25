#include "platform/ads/AdUnitIds.h"

// The build defines these on g51_ads; this file is the only reader.
#if !defined(G51_AD_APP_ID) || !defined(G51_AD_BANNER_ID) || !defined(G51_AD_INTERSTITIAL_ID) || \
    !defined(G51_AD_REWARDED_ID)
#error "The advert identifiers must come from the build (see platform/CMakeLists.txt)"
#endif

namespace g51 {

AdUnitIds AdUnitIds::fromBuild() {
  return {G51_AD_APP_ID, G51_AD_BANNER_ID, G51_AD_INTERSTITIAL_ID, G51_AD_REWARDED_ID};
}

}  // namespace g51
