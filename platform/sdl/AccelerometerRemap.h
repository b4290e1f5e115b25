#pragma once
// Turns an SDL accelerometer reading into what the game reads: units of standard gravity,
// pointing the way gravity pulls (a device lying flat face up reads (0, 0, -1)), on the
// screen's axes (x to the right of the picture, y up the picture, z out of the screen).
// SDL reports the device's natural (portrait) axes in m/s^2 as the push that holds the
// device up, so we divide by -9.80665 and turn the axes with the display; both landscape
// orientations then give the same steering sense: tipping the screen's right edge down
// reads +x.
#include "platform/math/Vec.h"

namespace g51 {

enum class DisplayOrientation { Portrait, PortraitFlipped, Landscape, LandscapeFlipped };

class AccelerometerRemap {
 public:
  static constexpr float kStandardGravity = 9.80665f;  ///< m/s^2
  /// `raw` in m/s^2 on the device axes; `landscape` is SDL's "right side up".
  static Vec3 toScreenG(const Vec3& raw, DisplayOrientation orientation);
};

}  // namespace g51
