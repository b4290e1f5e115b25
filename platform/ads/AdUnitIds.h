#pragma once
// The identifiers the advertising network issued for this application. They are settings
// of the build (CMake cache variables G51_AD_APP_ID, G51_AD_BANNER_ID,
// G51_AD_INTERSTITIAL_ID, G51_AD_REWARDED_ID), so no component carries one as a literal.
#include <string>

namespace g51 {

struct AdUnitIds {
  std::string appId;
  std::string banner;
  std::string interstitial;
  std::string rewardedVideo;

  /// The identifiers this build was configured with.
  static AdUnitIds fromBuild();
};

}  // namespace g51
