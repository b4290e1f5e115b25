#pragma once
// The accelerometer of a phone's browser (WebAssembly builds only): the page's device-motion
// events, which SDL does not read. A reading is the acceleration including gravity in m/s^2
// on the device's natural axes, the same convention as SDL's sensor (flat face up reads
// +9.8 on z), so it goes through the same AccelerometerRemap with the screen's orientation.
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

#include <optional>

#include "platform/math/Vec.h"

namespace g51 {

class BrowserMotion {
 public:
  BrowserMotion();
  ~BrowserMotion();
  BrowserMotion(const BrowserMotion&) = delete;
  BrowserMotion& operator=(const BrowserMotion&) = delete;

  /// The latest reading in g on the screen's axes, once the page has had one.
  std::optional<Vec3> reading() const;

 private:
  static EM_BOOL onMotion(int type, const EmscriptenDeviceMotionEvent* event, void* self);

  bool have_ = false;
  Vec3 raw_;  ///< m/s^2, device axes
};

}  // namespace g51
#endif
