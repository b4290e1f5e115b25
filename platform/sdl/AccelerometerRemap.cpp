#include "platform/sdl/AccelerometerRemap.h"

namespace g51 {

Vec3 AccelerometerRemap::toScreenG(const Vec3& raw, DisplayOrientation o) {
  const Vec3 g = raw / -kStandardGravity;
  switch (o) {
    case DisplayOrientation::Portrait: return g;
    case DisplayOrientation::PortraitFlipped: return {-g.x, -g.y, g.z};
    // Right edge up: the screen's right is the device's -y, the screen's up its +x.
    case DisplayOrientation::Landscape: return {-g.y, g.x, g.z};
    case DisplayOrientation::LandscapeFlipped: return {g.y, -g.x, g.z};
  }
  return g;
}

}  // namespace g51
