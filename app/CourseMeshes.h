#pragma once
// Meshes the course file for the renderer: the "terrain" and "road" kinds read the file
// their MeshRenderer's param names, the same file the physics ground is built from.
namespace g51 {

class MeshLibrary;

class CourseMeshes {
 public:
  static void registerKinds(MeshLibrary& library);
};

}  // namespace g51
