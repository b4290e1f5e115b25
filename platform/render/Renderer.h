#pragma once
// The 3D pass: meshes lit by one sun (with a shadow map) plus hemisphere ambient, distance
// fog, and a sky with a sun disc and clouds. Draws are queued during the frame and flushed
// in `render`: what lies outside the view is skipped (a big mesh tile by tile), and the
// rest is grouped by mesh so every mesh costs one instanced draw call however many copies
// are on screen. Needs a current GL ES 3.0 context for its whole life, with a stencil
// buffer in the framebuffer it draws to.
//
// Shadows are looked up only where one can fall. A texture lookup per pixel costs a
// software rasteriser about as much as all the rest of a pixel's shading, and most of the
// screen is far from any caster. So the scene is drawn first without the lookup; then each
// caster's shadow volume (its bounding sphere swept away from the sun, as a box) marks the
// surfaces inside it in the stencil buffer; and the receivers (meshes that cast no shadow
// themselves: ground, road, room) reaching a volume are drawn again with the lookup, on
// those pixels alone (depth equal, stencil set). The casters that another's volume reaches
// (a car under a tree, a ramp under a car: few pixels) take the lookup in their only pass.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/FrameStats.h"
#include "platform/render/Frustum.h"
#include "platform/render/Mat4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshHandle.h"
#include "platform/render/RenderCamera.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"

namespace g51 {

class Renderer {
 public:
  static constexpr int kShadowMapSize = 1024;  ///< texels per side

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

  /// Starts a frame of `widthPx` x `heightPx` pixels whose bottom-left corner is at
  /// (`originX`, `originY`) in the framebuffer; clears the queue.
  void beginFrame(int widthPx, int heightPx, int originX = 0, int originY = 0);
  /// Queues one copy of a mesh placed by `model`. A tint alpha below 1 draws it blended
  /// after the opaque ones (and casts no shadow). Invalid handles are skipped. A caster takes
  /// the shadows of other casters but none of its own `shadowGroup` (the parts of one car,
  /// one object): 0 is a group of its own.
  void draw(MeshHandle mesh, const Mat4& model, const Color& tint = Color::white(), bool castsShadow = true,
            uint64_t shadowGroup = 0);
  /// Clears, draws the shadow map, the queued meshes and the sky, through `camera`.
  void render(const RenderCamera& camera, const SceneLighting& lighting);

  const FrameStats& stats() const { return stats_; }
  int widthPx() const { return width_; }
  int heightPx() const { return height_; }
  /// The light's clip matrix of the last frame with shadows (identity before any).
  const Mat4& lastLightViewProj() const { return lightViewProj_; }

 private:
  struct Bounds {
    Vec3 centre;       ///< metres, in the mesh's frame
    float radius = 0;  ///< metres
    Vec3 low, high;    ///< the box around it, metres, in the mesh's frame
  };
  struct Chunk {
    GLint first = 0;
    GLsizei count = 0;
    Bounds bounds;
  };
  struct Slot {
    GLuint vao = 0, vbo = 0;
    GLsizei vertexCount = 0;
    uint32_t generation = 0;
    bool live = false;
    Bounds bounds;
    std::vector<Chunk> chunks;
  };
  struct Instance {
    float model[16];
    float tint[4];
  };
  struct Queued {
    uint32_t slot;
    bool blended;
    bool castsShadow;
    size_t order;
    uint64_t group;  ///< 0: none shared with another copy
    Instance data;
    Vec3 centre;  ///< world bounding sphere
    float radius;
  };
  /// Consecutive instances of one mesh in the staging buffer.
  struct Batch {
    uint32_t slot;
    size_t first;
    GLsizei count;
  };
  const Slot* find(MeshHandle h) const;
  bool inRoom(const Queued& q) const;
  template <class Keep>
  void collect(size_t begin, size_t end, const Frustum& view, Keep keep, std::vector<Batch>& out, bool countCulled);
  /// Returns the triangles drawn.
  /// With `shadowedOnly`, a tiled mesh draws only its tiles that reach a shadow volume.
  int drawBatches(const std::vector<Batch>& batches, const Frustum& view, bool shadowedOnly = false);
  void drawSky(const RenderCamera& camera, const SceneLighting& lighting, float aspect);
  void shadowPass();
  /// Stages one box per caster in the light's box, swept from it away from the sun to the
  /// box's far end; returns whether `eye` lies in one (then every pixel may be in shadow).
  bool stageShadowVolumes(size_t endOpaque, const SceneLighting& lighting, const Frustum& light, const Vec3& eye,
                          float nearM);
  /// Sets the stencil on the pixels the staged volumes cover in front of the scene.
  void markShadowVolumes(const Mat4& viewProj);

  std::unique_ptr<ShaderProgram> meshProgram_, meshNoShadowProgram_, shadowProgram_, skyProgram_;
  std::unique_ptr<ShadowMap> shadowMap_;
  GLuint instanceVbo_ = 0, skyVao_ = 0, volumeVao_ = 0, volumeVbo_ = 0;
  size_t instanceCapacity_ = 0;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Queued> queue_;
  std::vector<Instance> staging_;
  std::vector<Batch> shadowBatches_, shadedCasterBatches_, opaqueBatches_, blendedBatches_, receiverBatches_;
  std::vector<bool> shadedSlots_;  ///< meshes with a caster a shadow volume reaches, this frame
  size_t firstVolume_ = 0;  ///< the shadow volumes' place in the staging buffer
  GLsizei volumeCount_ = 0;
  /// The volumes' extents along the light's axes (right, up, the sun's direction), metres.
  struct VolumeExtent {
    float low[3], high[3];
    uint64_t group;  ///< its caster's shadow group
  };
  std::vector<VolumeExtent> volumeExtents_;
  Vec3 lightAxes_[3];
  /// Whether a sphere reaches into any staged shadow volume (but those of `exceptGroup`, when
  /// not 0): only such meshes can be shaded.
  bool reachesShadowVolume(const Vec3& centre, float radius, uint64_t exceptGroup = 0) const;
  Mat4 lightViewProj_;
  struct {
    Vec3 centre, halfSize;
  } room_;
  bool shadowsDrawn_ = false;
  FrameStats stats_;
  int width_ = 1, height_ = 1, originX_ = 0, originY_ = 0;
};

}  // namespace g51
