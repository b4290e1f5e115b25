#pragma once
// Meshes the course file for the renderer: the "terrain" and "road" kinds read the file
// their MeshRenderer's param names, the same file the physics ground is built from.
namespace g51 {

struct Course;
class MeshLibrary;

class CourseMeshes {
 public:
  /// `loaded`, when given, is a course already read (the runtime's): the kinds naming its
  /// file mesh a copy of it instead of reading and checking the file again.
  static void registerKinds(MeshLibrary& library, const Course* loaded = nullptr);
};

}  // namespace g51
