#ifdef __EMSCRIPTEN__
#include "platform/sdl/BrowserMotion.h"

#include <emscripten.h>

#include <cmath>

#include "platform/sdl/AccelerometerRemap.h"

namespace g51 {

namespace {

/// screen.orientation's angle is how far the picture is turned from the device's natural
/// portrait: 90 is landscape with the right side up.
DisplayOrientation screenOrientation() {
  const int angle = EM_ASM_INT({
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
  });
  switch ((angle % 360 + 360) % 360) {
    case 90: return DisplayOrientation::Landscape;
    case 180: return DisplayOrientation::PortraitFlipped;
    case 270: return DisplayOrientation::LandscapeFlipped;
    default: return DisplayOrientation::Portrait;
  }
}

}  // namespace

BrowserMotion::BrowserMotion() {
  emscripten_set_devicemotion_callback(this, EM_FALSE, &BrowserMotion::onMotion);
}

BrowserMotion::~BrowserMotion() { emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr); }

EM_BOOL BrowserMotion::onMotion(int, const EmscriptenDeviceMotionEvent* event, void* self) {
  const auto& e = *event;
  auto& m = *static_cast<BrowserMotion*>(self);
  // A laptop's browser may send motion events with no values in them (they arrive as zeros;
  // emscripten's supportedFields reads 0 even when they are there): not an accelerometer,
  // which always feels gravity.
  const Vec3 raw{static_cast<float>(e.accelerationIncludingGravityX), static_cast<float>(e.accelerationIncludingGravityY),
                 static_cast<float>(e.accelerationIncludingGravityZ)};
  if (!std::isfinite(raw.x) || !std::isfinite(raw.y) || !std::isfinite(raw.z)) return EM_FALSE;
  if (raw.x == 0 && raw.y == 0 && raw.z == 0) return EM_FALSE;
  m.raw_ = raw;
  m.have_ = true;
  return EM_FALSE;
}

std::optional<Vec3> BrowserMotion::reading() const {
  if (!have_) return std::nullopt;
  return AccelerometerRemap::toScreenG(raw_, screenOrientation());
}

}  // namespace g51
#endif
