#include "app/CourseMeshes.h"

#include <map>
#include <memory>
#include <string>

#include "app/scenes/Course.h"
#include "platform/render/ClosedSpline.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RoadMesh.h"
#include "platform/render/TerrainMesh.h"

namespace g51 {

namespace {

using CourseCache = std::map<std::string, std::shared_ptr<const Course>>;

// One parse per file for both kinds; a course that fails to load draws nothing rather
// than stopping the renderer (the scene build has already reported it).
std::shared_ptr<const Course> courseFor(CourseCache& cache, const std::string& path) {
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  std::shared_ptr<const Course> c;
  try {
    c = std::make_shared<const Course>(Course::load(path));
  } catch (const CourseError&) {
    c = nullptr;
  }
  cache[path] = c;
  return c;
}

}  // namespace

void CourseMeshes::registerKinds(MeshLibrary& lib, const Course* loaded) {
  auto cache = std::make_shared<CourseCache>();
  if (loaded) (*cache)[loaded->source] = std::make_shared<const Course>(*loaded);
  lib.registerKind("terrain", [cache](const MeshRenderer& mr) {
    auto c = courseFor(*cache, mr.param);
    if (!c) return Mesh{};
    const CourseTerrain& t = c->terrain;
    TerrainSettings s;
    s.minX = 0;  // the object stands at the grid's corner
    s.minZ = 0;
    s.sizeX = t.sizeX();
    s.sizeZ = t.sizeZ();
    s.cellsX = t.cellsX;
    s.cellsZ = t.cellsZ;
    return TerrainMesh::build(s, [&t](float x, float z) { return t.heightAt(x + t.originX, z + t.originZ); });
  });
  lib.registerKind("road", [cache](const MeshRenderer& mr) {
    auto c = courseFor(*cache, mr.param);
    if (!c) return Mesh{};
    RoadSettings s;
    s.width = c->road.width;
    s.samplesPerSegment = 4;
    s.lift = 0.12f;
    std::shared_ptr<const Course> keep = c;
    s.groundHeight = [keep](float x, float z) { return keep->terrain.heightAt(x, z); };
    return RoadMesh::build(ClosedSpline(c->road.points), s);
  });
}

}  // namespace g51
