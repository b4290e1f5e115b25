#pragma once
// What the game scene is built from: the course (assets/course.json) and the car catalog
// (assets/cars.json), each read and checked once, on first use, and kept for every later
// build of the scene (a restart reloads the scene, not the files). The app owns it: the game
// scene's builder holds it (registerScenes), and whoever else needs the same course (the
// renderer's course meshes, a test that drives the road) is handed the same object.
#include <memory>

namespace g51 {

struct CarCatalog;
struct Course;

class GameContent {
 public:
  GameContent();
  ~GameContent();
  GameContent(const GameContent&) = delete;
  GameContent& operator=(const GameContent&) = delete;

  /// Read from Course::defaultPath() on first use; throws CourseError naming the broken
  /// entry (and reads again on the next call).
  const Course& course();
  /// Read from CarCatalog::defaultPath() on first use; throws CarCatalogError likewise.
  const CarCatalog& cars();
  /// The course if it has been read, else null (no file is read).
  const Course* loadedCourse() const { return course_.get(); }

 private:
  std::unique_ptr<const Course> course_;
  std::unique_ptr<const CarCatalog> cars_;
};

}  // namespace g51
