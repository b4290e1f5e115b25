#pragma once
// CPU-side triangle mesh: a flat list of triangles, three vertices each, so every face
// keeps its own normal (the flat-shaded low-poly look) and no index buffer is needed.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace g51 {

/// How a face takes light and the draw's tint colour, stored in the vertex alpha byte.
enum class Surface : uint8_t {
  Plain = 0,    ///< lit, keeps its own colour
  Unlit = 128,  ///< full bright: lamps, lights, glowing signs
  Glow = 192,   ///< full bright in the draw's tint: stars, light cones, brake lights
  Paint = 255,  ///< lit, own colour multiplied by the draw's tint (car paint, gate state)
};

/// A face colour and how it takes light.
struct Paint {
  Color color = Color::white();
  Surface surface = Surface::Plain;
};

struct MeshVertex {
  Vec3 position;  ///< metres, in the mesh's own frame
  Vec3 normal;    ///< unit length
  uint8_t rgba[4] = {255, 255, 255, 0};  ///< colour; alpha holds the Surface
};

/// A run of whole triangles of a big mesh (a tile of the terrain) that the renderer may
/// skip on its own when it is out of view.
struct MeshChunk {
  uint32_t firstVertex = 0;  ///< multiple of 3
  uint32_t vertexCount = 0;  ///< multiple of 3
};

struct Mesh {
  std::vector<MeshVertex> vertices;  ///< size is a multiple of 3
  /// Empty, or consecutive runs covering `vertices` in order; neighbours in the list are
  /// neighbours in the buffer, so the visible ones join into few draws.
  std::vector<MeshChunk> chunks;

  size_t triangleCount() const { return vertices.size() / 3; }
  bool empty() const { return vertices.empty(); }
  /// Smallest and largest coordinates over all vertices; zero for an empty mesh.
  void bounds(Vec3& minOut, Vec3& maxOut) const;
};

}  // namespace g51
