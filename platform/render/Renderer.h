#pragma once
// The 3D pass: meshes lit by one sun plus hemisphere ambient, distance fog, and a
// gradient sky. Draws are queued during the frame and flushed in `render`, grouped by
// mesh so every mesh costs one instanced draw call however many copies are on screen.
// Needs a current GL ES 3.0 context for its whole life.
#include <GLES3/gl3.h>

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/FrameStats.h"
#include "platform/render/Mat4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshHandle.h"
#include "platform/render/RenderCamera.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/ShaderProgram.h"

namespace g51 {

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  MeshHandle upload(const Mesh& mesh);
  /// Frees the GPU copy; the handle (and any copy of it) is invalid afterwards.
  void release(MeshHandle handle);
  bool valid(MeshHandle handle) const;
  /// Triangles of an uploaded mesh; 0 for an invalid handle.
  int triangleCount(MeshHandle handle) const;

  /// Starts a frame of `widthPx` x `heightPx` pixels; clears the queue.
  void beginFrame(int widthPx, int heightPx);
  /// Queues one copy of a mesh placed by `model`. A tint alpha below 1 draws it blended
  /// after the opaque ones. Invalid handles are skipped.
  void draw(MeshHandle mesh, const Mat4& model, const Color& tint = Color::white());
  /// Clears, draws the queued meshes and the sky, through `camera`.
  void render(const RenderCamera& camera, const SceneLighting& lighting);

  const FrameStats& stats() const { return stats_; }
  int widthPx() const { return width_; }
  int heightPx() const { return height_; }

 private:
  struct Slot {
    GLuint vao = 0, vbo = 0;
    GLsizei vertexCount = 0;
    uint32_t generation = 0;
    bool live = false;
  };
  struct Instance {
    float model[16];
    float tint[4];
  };
  struct Queued {
    uint32_t slot;
    bool blended;
    size_t order;
    Instance data;
  };
  const Slot* find(MeshHandle h) const;
  void drawQueue(const std::vector<Queued>& queue, size_t begin, size_t end);
  void drawSky(const RenderCamera& camera, const SceneLighting& lighting, float aspect);

  std::unique_ptr<ShaderProgram> meshProgram_, skyProgram_;
  GLuint instanceVbo_ = 0, skyVao_ = 0;
  size_t instanceCapacity_ = 0;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Queued> queue_;
  std::vector<Instance> staging_;
  FrameStats stats_;
  int width_ = 1, height_ = 1;
};

}  // namespace g51
