#pragma once
// The sun's depth image for one shadow cascade: a square depth texture seen from the sun
// through an orthographic box centred on a focus point (the area in front of the camera).
// The box moves in whole texels so shadow edges stay put while the camera moves.
// Needs a current GL ES 3.0 context for its whole life.
#include <GLES3/gl3.h>

#include "platform/math/Vec.h"
#include "platform/render/Mat4.h"

namespace g51 {

class ShadowMap {
 public:
  explicit ShadowMap(int sizePx);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// World -> the light's clip space: x and y span the box's half width `radiusM` around
  /// `focus`, z spans `depthM` either side of it along `sunDirection` (the way light
  /// travels). The box's centre is snapped to the texel grid of a `sizePx` map.
  static Mat4 lightViewProj(const Vec3& sunDirection, const Vec3& focus, float radiusM, float depthM, int sizePx);

  /// Binds the map as the target and clears it; the caller draws the casters.
  void beginPass();
  /// Binds back the framebuffer that was bound before beginPass.
  void endPass();
  GLuint texture() const { return texture_; }
  int sizePx() const { return size_; }

 private:
  int size_;
  GLuint texture_ = 0, framebuffer_ = 0;
  GLint previous_ = 0;
};

}  // namespace g51
