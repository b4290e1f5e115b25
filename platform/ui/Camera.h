#pragma once
// A camera the renderer draws the 3D scene from: the object's position and rotation, looking
// along its forward (+z).
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace g51 {

class Camera : public Component {
 public:
  bool wantsFrameHooks() const override { return false; }
  static constexpr const char* kClassName = "Camera";
  const char* className() const override { return kClassName; }
  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClip = 0.3f;      ///< m
  float farClip = 1000.0f;    ///< m
  Color background = Color::hex("#87B7E0");
  int depth = 0;  ///< the enabled camera with the highest depth is drawn
  /// Set when the camera stays inside a closed room (a box about `roomCentre`, world
  /// metres): nothing outside it can show, so it is not drawn, and the room's own light
  /// replaces the sun's. Zero: out in the open.
  Vec3 roomHalfSize;
  Vec3 roomCentre;
};

}  // namespace g51
