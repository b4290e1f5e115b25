#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/render/MeshShaders.h"

namespace g51 {

namespace {

void setVec3(GLint loc, const Vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }
void setColor(GLint loc, const Color& c, float k = 1.0f) { glUniform3f(loc, c.r * k, c.g * k, c.b * k); }

// Sphere around a run of vertices: the box's centre and the farthest vertex from it.
template <class Bounds>
Bounds sphereOf(const std::vector<MeshVertex>& v, size_t first, size_t count) {
  Bounds b;
  if (count == 0) return b;
  Vec3 lo = v[first].position, hi = lo;
  for (size_t i = first; i < first + count; ++i) {
    const Vec3& p = v[i].position;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  b.centre = (lo + hi) * 0.5f;
  b.low = lo;
  b.high = hi;
  float r2 = 0;
  for (size_t i = first; i < first + count; ++i) r2 = std::max(r2, (v[i].position - b.centre).lengthSquared());
  b.radius = std::sqrt(r2);
  return b;
}

// The largest stretch a placement gives any direction: enough to keep a sphere a sphere.
float maxScale(const float* m) {
  float s = 0;
  for (int c = 0; c < 3; ++c) s = std::max(s, m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] + m[c * 4 + 2] * m[c * 4 + 2]);
  return std::sqrt(s);
}

// A cube from -1 to 1 on every axis, 12 triangles, every one wound the same way seen from
// outside (which way does not matter: the volumes count front faces against back faces).
std::vector<float> unitCube() {
  std::vector<float> v;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      const int u = (axis + 1) % 3, w = (axis + 2) % 3;
      // Corners of the face in order round it; the side flips the turn so the face's
      // winding stays the same from outside.
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      float p[4][3];
      for (int k = 0; k < 4; ++k) {
        const int c = side > 0 ? k : 3 - k;
        p[k][axis] = side;
        p[k][u] = corners[c][0];
        p[k][w] = corners[c][1];
      }
      for (int k : {0, 1, 2, 0, 2, 3}) v.insert(v.end(), p[k], p[k] + 3);
    }
  return v;
}
constexpr GLsizei kUnitCubeVertices = 36;

Vec3 placed(const float* m, const Vec3& p) {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

}  // namespace

Renderer::Renderer()
    : meshProgram_(std::make_unique<ShaderProgram>(ShaderProgram::Source{shaders::kMeshVs},
                                                   ShaderProgram::Source{shaders::kWithShadows, shaders::kMeshFs})),
      meshNoShadowProgram_(std::make_unique<ShaderProgram>(
          ShaderProgram::Source{shaders::kMeshVs}, ShaderProgram::Source{shaders::kWithoutShadows, shaders::kMeshFs})),
      shadowProgram_(std::make_unique<ShaderProgram>(shaders::kShadowVs, shaders::kShadowFs)),
      skyProgram_(std::make_unique<ShaderProgram>(shaders::kSkyVs, shaders::kSkyFs)),
      shadowMap_(std::make_unique<ShadowMap>(kShadowMapSize)) {
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &skyVao_);
  glGenVertexArrays(1, &volumeVao_);
  glGenBuffers(1, &volumeVbo_);
  glBindVertexArray(volumeVao_);
  glBindBuffer(GL_ARRAY_BUFFER, volumeVbo_);
  const std::vector<float> cube = unitCube();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.size() * sizeof(float)), cube.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (GLuint a = 3; a <= 6; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

Renderer::~Renderer() {
  for (Slot& s : slots_)
    if (s.live) {
      glDeleteVertexArrays(1, &s.vao);
      glDeleteBuffers(1, &s.vbo);
    }
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteBuffers(1, &volumeVbo_);
  glDeleteVertexArrays(1, &volumeVao_);
}

MeshHandle Renderer::upload(const Mesh& mesh) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.live = true;
  s.vertexCount = static_cast<GLsizei>(mesh.vertices.size() - mesh.vertices.size() % 3);
  s.bounds = sphereOf<Bounds>(mesh.vertices, 0, static_cast<size_t>(s.vertexCount));
  s.chunks.clear();
  for (const MeshChunk& c : mesh.chunks) {
    const size_t first = std::min<size_t>(c.firstVertex, static_cast<size_t>(s.vertexCount));
    const size_t count = std::min<size_t>(c.vertexCount, static_cast<size_t>(s.vertexCount) - first);
    if (count == 0) continue;
    s.chunks.push_back({static_cast<GLint>(first), static_cast<GLsizei>(count), sphereOf<Bounds>(mesh.vertices, first, count)});
  }
  glGenVertexArrays(1, &s.vao);
  glGenBuffers(1, &s.vbo);
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, rgba)));
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (GLuint a = 3; a <= 7; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return {index, s.generation};
}

const Renderer::Slot* Renderer::find(MeshHandle h) const {
  if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  return (s.live && s.generation == h.generation) ? &s : nullptr;
}

bool Renderer::valid(MeshHandle h) const { return find(h) != nullptr; }

int Renderer::triangleCount(MeshHandle h) const {
  const Slot* s = find(h);
  return s ? s->vertexCount / 3 : 0;
}

void Renderer::release(MeshHandle h) {
  if (!find(h)) return;
  Slot& s = slots_[h.index];
  glDeleteVertexArrays(1, &s.vao);
  glDeleteBuffers(1, &s.vbo);
  s.vao = s.vbo = 0;
  s.live = false;
  s.chunks.clear();
  freeSlots_.push_back(h.index);
  // Drop queued copies so a release mid-frame cannot draw a deleted buffer.
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                              [&](const Queued& q) { return q.slot == h.index; }),
               queue_.end());
}

void Renderer::beginFrame(int w, int h, int x, int y) {
  width_ = std::max(w, 1);
  height_ = std::max(h, 1);
  originX_ = x;
  originY_ = y;
  queue_.clear();
  stats_ = {};
}

void Renderer::draw(MeshHandle mesh, const Mat4& model, const Color& tint, bool castsShadow, uint64_t shadowGroup) {
  const Slot* s = find(mesh);
  if (!s || s->vertexCount == 0) return;
  Queued q;
  q.slot = mesh.index;
  q.blended = tint.a < 0.999f;
  q.castsShadow = castsShadow && !q.blended;
  q.order = queue_.size();
  // Without a group each copy stands alone: one that no draw can share.
  q.group = shadowGroup != 0 ? shadowGroup : ~uint64_t{0} - q.order;
  std::memcpy(q.data.model, model.m, sizeof q.data.model);
  q.data.tint[0] = tint.r;
  q.data.tint[1] = tint.g;
  q.data.tint[2] = tint.b;
  q.data.tint[3] = tint.a;
  q.centre = placed(model.m, s->bounds.centre);
  q.radius = s->bounds.radius * maxScale(model.m);
  queue_.push_back(q);
}

template <class Keep>
void Renderer::collect(size_t begin, size_t end, const Frustum& view, Keep keep, std::vector<Batch>& out,
                       bool countCulled) {
  out.clear();
  for (size_t i = begin; i < end; ++i) {
    const Queued& q = queue_[i];
    if (!keep(q)) continue;
    if (!view.intersectsSphere(q.centre, q.radius) || !inRoom(q)) {
      if (countCulled) stats_.culled += 1;
      continue;
    }
    if (!out.empty() && out.back().slot == q.slot) {
      out.back().count += 1;
    } else {
      out.push_back({q.slot, staging_.size(), 1});
    }
    staging_.push_back(q.data);
  }
}

int Renderer::drawBatches(const std::vector<Batch>& batches, const Frustum& view, bool shadowedOnly) {
  int triangles = 0;
  for (const Batch& b : batches) {
    const Slot& s = slots_[b.slot];
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = sizeof(Instance);
    const size_t base = b.first * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + c * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, tint)));
    if (s.chunks.empty() || b.count != 1) {
      glDrawArraysInstanced(GL_TRIANGLES, 0, s.vertexCount, b.count);
      stats_.drawCalls += 1;
      triangles += s.vertexCount / 3 * b.count;
      continue;
    }
    // One copy of a tiled mesh: only the tiles in view, neighbours joined into one draw.
    const float* m = staging_[b.first].model;
    const float k = maxScale(m);
    GLint runFirst = 0;
    GLsizei runCount = 0;
    auto flush = [&] {
      if (runCount == 0) return;
      glDrawArraysInstanced(GL_TRIANGLES, runFirst, runCount, 1);
      stats_.drawCalls += 1;
      triangles += runCount / 3;
      runCount = 0;
    };
    for (const Chunk& c : s.chunks) {
      const Vec3 centre = placed(m, c.bounds.centre);
      const float radius = c.bounds.radius * k;
      if (!view.intersectsSphere(centre, radius) || (shadowedOnly && !reachesShadowVolume(centre, radius))) {
        flush();
        continue;
      }
      if (runCount > 0 && runFirst + runCount == c.first) {
        runCount += c.count;
      } else {
        flush();
        runFirst = c.first;
        runCount = c.count;
      }
    }
    flush();
  }
  return triangles;
}

bool Renderer::inRoom(const Queued& q) const {
  const Vec3& h = room_.halfSize;
  if (h.x <= 0 || h.y <= 0 || h.z <= 0) return true;
  // Inside: the centre within the walls and the mesh not much bigger than the room (its
  // walls stand a little outside the box; the ground
  // under a garage has its centre far away, a road round it may have it right there).
  const Vec3 d = q.centre - room_.centre;
  return std::fabs(d.x) <= h.x && std::fabs(d.y) <= h.y && std::fabs(d.z) <= h.z && q.radius <= h.length() * 1.25f;
}

void Renderer::drawSky(const RenderCamera& cam, const SceneLighting& l, float aspect) {
  const float t = std::tan(cam.fieldOfViewDeg * kDegToRad * 0.5f);
  glUseProgram(skyProgram_->id());
  setVec3(skyProgram_->uniform("uForward"), cam.rotation * Vec3::forward());
  setVec3(skyProgram_->uniform("uRight"), cam.rotation * Vec3::right() * (t * aspect));
  setVec3(skyProgram_->uniform("uUp"), cam.rotation * Vec3::up() * t);
  setColor(skyProgram_->uniform("uTop"), l.skyTop);
  setColor(skyProgram_->uniform("uHorizon"), l.skyHorizon);
  setVec3(skyProgram_->uniform("uToSun"), -l.sunDirection.normalized());
  setColor(skyProgram_->uniform("uSun"), l.sunColor);
  glUniform1f(skyProgram_->uniform("uClouds"), std::clamp(l.clouds, 0.0f, 1.0f));
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  stats_.drawCalls += 1;
  stats_.triangles += 1;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void Renderer::render(const RenderCamera& cam, const SceneLighting& l) {
  const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
  const Mat4 viewProj = Mat4::perspective(cam.fieldOfViewDeg, aspect, cam.nearM, cam.farM) *
                        Mat4::view(cam.position, cam.rotation);
  const Frustum view(viewProj);
  room_ = {cam.roomCentre, cam.roomHalfSize};

  // Opaque first, grouped by mesh; blended afterwards in the order they were queued.
  std::stable_sort(queue_.begin(), queue_.end(), [](const Queued& a, const Queued& b) {
    if (a.blended != b.blended) return !a.blended;
    if (!a.blended) return a.slot < b.slot;
    return a.order < b.order;
  });
  size_t firstBlended = 0;
  while (firstBlended < queue_.size() && !queue_[firstBlended].blended) ++firstBlended;

  // Every pass's instances go into one buffer, uploaded once.
  staging_.clear();
  shadowsDrawn_ = false;
  shadowBatches_.clear();
  receiverBatches_.clear();
  volumeCount_ = 0;
  bool eyeInShadow = false;
  if (l.shadows) {
    // The shadowed square lies ahead of the camera on the ground, where a chase camera's
    // car and the road in front of it are.
    Vec3 ahead = cam.rotation * Vec3::forward();
    ahead.y = 0;
    ahead = ahead.lengthSquared() > 1e-6f ? ahead.normalized() : Vec3::forward();
    const Vec3 focus = cam.position + ahead * (l.shadowRadiusM * l.shadowLead) - Vec3{0, 2.0f, 0};
    lightViewProj_ = ShadowMap::lightViewProj(l.sunDirection, focus, l.shadowRadiusM, l.shadowDepthM, kShadowMapSize);
    const Frustum light(lightViewProj_);
    collect(0, firstBlended, light, [](const Queued& q) { return q.castsShadow; }, shadowBatches_, false);
    shadowsDrawn_ = !shadowBatches_.empty();
    if (shadowsDrawn_) {
      eyeInShadow = stageShadowVolumes(firstBlended, l, light, cam.position, cam.nearM);
      // The ground, the road and the room take the shadows on a second pass, on the pixels
      // a volume marks: they fill most of the screen, and most of it lies in no shadow.
      collect(
          0, firstBlended, view,
          [&](const Queued& q) { return !q.castsShadow && reachesShadowVolume(q.centre, q.radius); },
          receiverBatches_, false);
    }
  }
  // Casters that another's shadow can reach take the lookup in their one pass: they cover
  // few pixels (a car under a tree, a ramp under a car), so the lookup there costs less
  // than a second pass and its draw calls would. A caster's own shadow on itself is left
  // out: its faces turned from the sun are dark already, and every caster reaches its own
  // volume, so it would put the lookup on all of them. All copies of such a mesh go
  // together, so that a mesh stays one draw call.
  shadedSlots_.assign(slots_.size(), false);
  if (shadowsDrawn_)
    for (size_t i = 0; i < firstBlended; ++i)
      if (const Queued& q = queue_[i];
          q.castsShadow && !shadedSlots_[q.slot] && reachesShadowVolume(q.centre, q.radius, q.group))
        shadedSlots_[q.slot] = true;
  auto shadedCaster = [&](const Queued& q) { return q.castsShadow && shadedSlots_[q.slot]; };
  collect(0, firstBlended, view, shadedCaster, shadedCasterBatches_, true);
  collect(0, firstBlended, view, [&](const Queued& q) { return !shadedCaster(q); }, opaqueBatches_, true);
  collect(firstBlended, queue_.size(), view, [](const Queued&) { return true; }, blendedBatches_, true);
  for (const auto* list : {&shadedCasterBatches_, &opaqueBatches_, &blendedBatches_})
    for (const Batch& b : *list) stats_.instances += b.count;

  if (!staging_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t bytes = staging_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) {
      instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our world is +z forward with x right: mirrored against GL's eye space, so the faces
  // we wind counter-clockwise arrive on screen clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  if (shadowsDrawn_) shadowPass();

  glViewport(originX_, originY_, width_, height_);
  glClearColor(l.skyHorizon.r, l.skyHorizon.g, l.skyHorizon.b, 1.0f);
  glClearDepthf(1.0f);
  // With the eye inside a shadow volume any pixel may be shaded: all of them start marked.
  glClearStencil(eyeInShadow ? 1 : 0);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  // Only the viewport: a letterboxed frame keeps its bars.
  glEnable(GL_SCISSOR_TEST);
  glScissor(originX_, originY_, width_, height_);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  const float texelM = 2.0f * l.shadowRadiusM / static_cast<float>(kShadowMapSize);
  const float span = std::max(l.fogEndM - l.fogStartM, 0.01f);
  auto useMeshProgram = [&](const ShaderProgram& mesh) {
    glUseProgram(mesh.id());
    glUniformMatrix4fv(mesh.uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    glUniformMatrix4fv(mesh.uniform("uLightViewProj"), 1, GL_FALSE, lightViewProj_.m);
    setVec3(mesh.uniform("uCamPos"), cam.position);
    setVec3(mesh.uniform("uToSun"), -l.sunDirection.normalized());
    setColor(mesh.uniform("uSun"), l.sunColor, l.sunIntensity);
    setColor(mesh.uniform("uSkyAmb"), l.skyAmbient, l.ambientIntensity);
    setColor(mesh.uniform("uGroundAmb"), l.groundAmbient, l.ambientIntensity);
    glUniform2f(mesh.uniform("uFog"), l.fogStartM, 1.0f / span);
    setColor(mesh.uniform("uFogColor"), l.skyHorizon);
    glUniform1f(mesh.uniform("uNormalOffset"), texelM * 1.5f);
    glUniform1i(mesh.uniform("uShadowMap"), 0);
  };
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
  if (!shadedCasterBatches_.empty()) {
    useMeshProgram(*meshProgram_);
    stats_.triangles += drawBatches(shadedCasterBatches_, view);
  }
  useMeshProgram(*meshNoShadowProgram_);
  stats_.triangles += drawBatches(opaqueBatches_, view);

  if (shadowsDrawn_) {
    glEnable(GL_STENCIL_TEST);
    if (!eyeInShadow) markShadowVolumes(viewProj);
    // The same surfaces again, with the lookup, only where a volume marked the stencil.
    useMeshProgram(*meshProgram_);
    glStencilFunc(GL_NOTEQUAL, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDepthFunc(GL_EQUAL);
    glDepthMask(GL_FALSE);
    drawBatches(receiverBatches_, view, true);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_STENCIL_TEST);
  }

  drawSky(cam, l, aspect);
  if (!blendedBatches_.empty()) {
    // Translucent things take no shadow: beams and halos, where it would not show.
    useMeshProgram(*meshNoShadowProgram_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    stats_.triangles += drawBatches(blendedBatches_, view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  queue_.clear();
}

bool Renderer::stageShadowVolumes(size_t endOpaque, const SceneLighting& l, const Frustum& light, const Vec3& eye,
                                  float nearM) {
  const Vec3 d = l.sunDirection.lengthSquared() > 1e-12f ? l.sunDirection.normalized() : Vec3{0, -1, 0};
  Vec3 right = Vec3::up().cross(d);
  if (right.lengthSquared() < 1e-8f) right = Vec3::right();
  right = right.normalized();
  const Vec3 up = d.cross(right);
  lightAxes_[0] = right;
  lightAxes_[1] = up;
  lightAxes_[2] = d;
  volumeExtents_.clear();
  // The far end of the light's box along the sun's direction, which no shadow passes: the
  // matrix's depth row is d / depth with -centre / depth beside it, its far plane at z = 1.
  const Vec3 depthRow{lightViewProj_.m[2], lightViewProj_.m[6], lightViewProj_.m[10]};
  const float farAlong = (1.0f - lightViewProj_.m[14]) / std::max(d.dot(depthRow), 1e-6f);
  // A camera just outside a box can still have it cut away by the near plane.
  const float margin = nearM * 2.0f + 0.05f;
  bool eyeInside = false;
  firstVolume_ = staging_.size();
  for (size_t i = 0; i < endOpaque; ++i) {
    const Queued& q = queue_[i];
    if (!q.castsShadow || !light.intersectsSphere(q.centre, q.radius)) continue;
    // The caster's own box, placed, bounded along the light's axes (much tighter than its
    // sphere for a long fence or a flat car), then drawn out to the far end.
    const Bounds& b = slots_[q.slot].bounds;
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (int k = 0; k < 8; ++k) {
      const Vec3 corner = placed(q.data.model, {k & 1 ? b.high.x : b.low.x, k & 2 ? b.high.y : b.low.y,
                                                k & 4 ? b.high.z : b.low.z});
      const float at[3] = {corner.dot(right), corner.dot(up), corner.dot(d)};
      for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], at[a]);
        hi[a] = std::max(hi[a], at[a]);
      }
    }
    hi[2] = std::max(farAlong, hi[2]);
    volumeExtents_.push_back({{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}, q.group});
    const float mid[3] = {(lo[0] + hi[0]) * 0.5f, (lo[1] + hi[1]) * 0.5f, (lo[2] + hi[2]) * 0.5f};
    const float half[3] = {(hi[0] - lo[0]) * 0.5f, (hi[1] - lo[1]) * 0.5f, (hi[2] - lo[2]) * 0.5f};
    const Vec3 origin = right * mid[0] + up * mid[1] + d * mid[2];
    Instance box{};
    const Vec3 axes[3] = {right * half[0], up * half[1], d * half[2]};
    for (int c = 0; c < 3; ++c) {
      box.model[c * 4 + 0] = axes[c].x;
      box.model[c * 4 + 1] = axes[c].y;
      box.model[c * 4 + 2] = axes[c].z;
    }
    box.model[12] = origin.x;
    box.model[13] = origin.y;
    box.model[14] = origin.z;
    box.model[15] = 1.0f;
    staging_.push_back(box);
    const Vec3 e = eye - origin;
    eyeInside = eyeInside || (std::fabs(e.dot(right)) <= half[0] + margin && std::fabs(e.dot(up)) <= half[1] + margin &&
                              std::fabs(e.dot(d)) <= half[2] + margin);
  }
  volumeCount_ = static_cast<GLsizei>(staging_.size() - firstVolume_);
  return eyeInside;
}

bool Renderer::reachesShadowVolume(const Vec3& centre, float radius, uint64_t exceptGroup) const {
  const float at[3] = {centre.dot(lightAxes_[0]), centre.dot(lightAxes_[1]), centre.dot(lightAxes_[2])};
  for (const VolumeExtent& v : volumeExtents_) {
    if (exceptGroup != 0 && v.group == exceptGroup) continue;
    bool overlaps = true;
    for (int a = 0; a < 3 && overlaps; ++a) overlaps = at[a] + radius >= v.low[a] && at[a] - radius <= v.high[a];
    if (overlaps) return true;
  }
  return false;
}

void Renderer::markShadowVolumes(const Mat4& viewProj) {
  if (volumeCount_ == 0) return;
  // Position only, through the camera this time: the depth shader does it.
  glUseProgram(shadowProgram_->id());
  glUniformMatrix4fv(shadowProgram_->uniform("uLightViewProj"), 1, GL_FALSE, viewProj.m);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glStencilFunc(GL_ALWAYS, 0, 0xff);
  // Seen from an eye outside a closed box, a surface inside it has one more of the box's
  // faces in front of it turned one way than the other; a surface before or behind the box
  // has as many of each (air under a lamp, a wall seen through a column of shadow). Counted
  // up for one winding and down for the other, the stencil ends non-zero exactly on the
  // surfaces inside some volume, however many overlap.
  glStencilOpSeparate(GL_FRONT, GL_KEEP, GL_KEEP, GL_INCR_WRAP);
  glStencilOpSeparate(GL_BACK, GL_KEEP, GL_KEEP, GL_DECR_WRAP);
  glBindVertexArray(volumeVao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t base = firstVolume_ * sizeof(Instance);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + c * 4 * sizeof(float)));
  glDrawArraysInstanced(GL_TRIANGLES, 0, kUnitCubeVertices, volumeCount_);
  stats_.drawCalls += 1;
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::shadowPass() {
  shadowMap_->beginPass();
  glUseProgram(shadowProgram_->id());
  glUniformMatrix4fv(shadowProgram_->uniform("uLightViewProj"), 1, GL_FALSE, lightViewProj_.m);
  // Depth pushed away from the sun by the slope as well: with the normal offset of the
  // lookup this keeps lit faces free of self-shadow stripes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  stats_.shadowTriangles += drawBatches(shadowBatches_, Frustum(lightViewProj_));
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadowMap_->endPass();
}

}  // namespace g51
