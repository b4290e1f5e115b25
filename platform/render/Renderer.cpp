#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace g51 {

namespace {

const char* kMeshVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iTint;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec3 uSkyAmb;
uniform vec3 uGroundAmb;
uniform vec2 uFog;
out vec4 vColor;
out float vFog;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(model) * aNormal);
  // The vertex alpha says how the face takes light: 0 plain, 0.5 unlit, 1 painted.
  float surface = aColor.a;
  vec3 base = aColor.rgb;
  if (surface > 0.75) base *= iTint.rgb;
  float lit = (surface > 0.25 && surface < 0.75) ? 0.0 : 1.0;
  vec3 light = mix(uGroundAmb, uSkyAmb, n.y * 0.5 + 0.5) + uSun * max(dot(n, uToSun), 0.0);
  vColor = vec4(mix(base, base * light, lit), iTint.a);
  vFog = clamp((distance(world.xyz, uCamPos) - uFog.x) * uFog.y, 0.0, 1.0);
  gl_Position = uViewProj * world;
}
)";

const char* kMeshFs = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(vColor.rgb, uFogColor, vFog), vColor.a);
}
)";

// One triangle over the whole screen at the far plane; the depth test keeps it to the
// pixels no mesh covered, so the sky costs only what shows.
const char* kSkyVs = R"(#version 300 es
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(#version 300 es
precision mediump float;
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSun;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(uForward + uRight * vNdc.x + uUp * vNdc.y);
  float h = max(dir.y, 0.0);
  vec3 col = mix(uHorizon, uTop, pow(h, 0.55));
  float s = max(dot(dir, uToSun), 0.0);
  col += uSun * (pow(s, 400.0) * 0.8 + pow(s, 12.0) * 0.12);
  fragColor = vec4(col, 1.0);
}
)";

void setVec3(GLint loc, const Vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }
void setColor(GLint loc, const Color& c, float k = 1.0f) { glUniform3f(loc, c.r * k, c.g * k, c.b * k); }

}  // namespace

Renderer::Renderer()
    : meshProgram_(std::make_unique<ShaderProgram>(kMeshVs, kMeshFs)),
      skyProgram_(std::make_unique<ShaderProgram>(kSkyVs, kSkyFs)) {
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &skyVao_);
}

Renderer::~Renderer() {
  for (Slot& s : slots_)
    if (s.live) {
      glDeleteVertexArrays(1, &s.vao);
      glDeleteBuffers(1, &s.vbo);
    }
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &skyVao_);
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
  freeSlots_.push_back(h.index);
  // Drop queued copies so a release mid-frame cannot draw a deleted buffer.
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                              [&](const Queued& q) { return q.slot == h.index; }),
               queue_.end());
}

void Renderer::beginFrame(int w, int h) {
  width_ = std::max(w, 1);
  height_ = std::max(h, 1);
  queue_.clear();
  stats_ = {};
}

void Renderer::draw(MeshHandle mesh, const Mat4& model, const Color& tint) {
  const Slot* s = find(mesh);
  if (!s || s->vertexCount == 0) return;
  Queued q;
  q.slot = mesh.index;
  q.blended = tint.a < 0.999f;
  q.order = queue_.size();
  std::memcpy(q.data.model, model.m, sizeof q.data.model);
  q.data.tint[0] = tint.r;
  q.data.tint[1] = tint.g;
  q.data.tint[2] = tint.b;
  q.data.tint[3] = tint.a;
  queue_.push_back(q);
}

void Renderer::drawQueue(const std::vector<Queued>& queue, size_t begin, size_t end) {
  size_t i = begin;
  while (i < end) {
    size_t j = i + 1;
    while (j < end && queue[j].slot == queue[i].slot) ++j;
    const Slot& s = slots_[queue[i].slot];
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = sizeof(Instance);
    const size_t base = i * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + c * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, tint)));
    const GLsizei count = static_cast<GLsizei>(j - i);
    glDrawArraysInstanced(GL_TRIANGLES, 0, s.vertexCount, count);
    stats_.drawCalls += 1;
    stats_.instances += count;
    stats_.triangles += s.vertexCount / 3 * count;
    i = j;
  }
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
  glViewport(0, 0, width_, height_);
  glClearColor(l.skyHorizon.r, l.skyHorizon.g, l.skyHorizon.b, 1.0f);
  glClearDepthf(1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our world is +z forward with x right: mirrored against GL's eye space, so the faces
  // we wind counter-clockwise arrive on screen clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
  const Mat4 viewProj = Mat4::perspective(cam.fieldOfViewDeg, aspect, cam.nearM, cam.farM) *
                        Mat4::view(cam.position, cam.rotation);

  // Opaque first, grouped by mesh; blended afterwards in the order they were queued.
  std::stable_sort(queue_.begin(), queue_.end(), [](const Queued& a, const Queued& b) {
    if (a.blended != b.blended) return !a.blended;
    if (!a.blended) return a.slot < b.slot;
    return a.order < b.order;
  });
  size_t firstBlended = 0;
  while (firstBlended < queue_.size() && !queue_[firstBlended].blended) ++firstBlended;

  if (!queue_.empty()) {
    staging_.clear();
    for (const Queued& q : queue_) staging_.push_back(q.data);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t bytes = staging_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) {
      instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());

    glUseProgram(meshProgram_->id());
    glUniformMatrix4fv(meshProgram_->uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    setVec3(meshProgram_->uniform("uCamPos"), cam.position);
    setVec3(meshProgram_->uniform("uToSun"), -l.sunDirection.normalized());
    setColor(meshProgram_->uniform("uSun"), l.sunColor, l.sunIntensity);
    setColor(meshProgram_->uniform("uSkyAmb"), l.skyAmbient, l.ambientIntensity);
    setColor(meshProgram_->uniform("uGroundAmb"), l.groundAmbient, l.ambientIntensity);
    const float span = std::max(l.fogEndM - l.fogStartM, 0.01f);
    glUniform2f(meshProgram_->uniform("uFog"), l.fogStartM, 1.0f / span);
    setColor(meshProgram_->uniform("uFogColor"), l.skyHorizon);
    drawQueue(queue_, 0, firstBlended);
  }
  drawSky(cam, l, aspect);
  if (firstBlended < queue_.size()) {
    glUseProgram(meshProgram_->id());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawQueue(queue_, firstBlended, queue_.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  queue_.clear();
}

}  // namespace g51
