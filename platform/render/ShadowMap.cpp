#include "platform/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

namespace g51 {

ShadowMap::ShadowMap(int sizePx) : size_(std::max(sizePx, 16)) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size_, size_);
  // Linear filtering of a compared depth texture gives a 2x2 percentage-closer filter
  // for the price of one lookup: soft edges a texel wide.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

Mat4 ShadowMap::lightViewProj(const Vec3& sunDirection, const Vec3& focus, float radiusM, float depthM, int sizePx) {
  const Vec3 d = sunDirection.lengthSquared() > 1e-12f ? sunDirection.normalized() : Vec3{0, -1, 0};
  Vec3 right = Vec3::up().cross(d);
  if (right.lengthSquared() < 1e-8f) right = Vec3::right();
  right = right.normalized();
  const Vec3 up = d.cross(right);
  const float r = std::max(radiusM, 0.01f), depth = std::max(depthM, 0.01f);
  // Snap the centre across the light's view to whole texels: a box that slides by a
  // fraction of a texel resamples every edge and makes it crawl.
  const float texel = 2.0f * r / static_cast<float>(std::max(sizePx, 1));
  const float cx = std::round(right.dot(focus) / texel) * texel;
  const float cy = std::round(up.dot(focus) / texel) * texel;
  const float cz = d.dot(focus);
  Mat4 m;
  const Vec3 rows[3] = {right / r, up / r, d / depth};
  const float w[3] = {-cx / r, -cy / r, -cz / depth};
  for (int i = 0; i < 3; ++i) {
    m.m[0 * 4 + i] = rows[i].x;
    m.m[1 * 4 + i] = rows[i].y;
    m.m[2 * 4 + i] = rows[i].z;
    m.m[3 * 4 + i] = w[i];
  }
  return m;
}

void ShadowMap::beginPass() {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::endPass() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }

}  // namespace g51
