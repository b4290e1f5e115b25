#pragma once
// The driving course as data: terrain heights, the road loop, ramps, stars, checkpoints,
// the spawn point, the garage and the trees and rocks around. Read from assets/course.json (written by
// tools/make_course.py) and checked as a whole before the scene is built, so a broken file
// stops the game at start with a message naming the entry instead of a half-built course.
//
// Coordinates are metres, y up; a yaw is degrees about +y, 0 looking along +z, 90 along +x.
//
// The file, one JSON object ("[x, y, z]" is a position or direction):
//   terrain      {origin: [x, z], cellSize, cellsX, cellsZ, heights: cellsZ + 1 rows of cellsX + 1}
//   road         {width, points: [[x, y, z], ...]}          closed loop in driving order
//   ramps        [{position, yaw, width, length, height}]   at least one
//   stars        [{carnum: "7", position}]                  "1".."51" once each, 3+ others
//   checkpoints  [{position, yaw, width}]                    exactly 70, in course order
//   spawn        {position, direction}
//   garage       {position, yaw, size: [w, h, d], cars: [{position, yaw}] x 4}
//   scenery      [{kind: "tree" | "rock", position, yaw, scale}]   optional
//   bounds       {fence: [[x, z], ...]}  optional: the playable area's edge, a closed polygon
//                of at least 3 corners on the terrain around the spawn; without it the
//                terrain's own edge is the bound
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/progress/StarNumber.h"
#include "platform/math/Vec.h"

namespace g51 {

/// A malformed or missing course entry; the message names the file and the entry.
class CourseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A regular height grid; heights[iz * (cellsX + 1) + ix] is the ground at
/// (originX + ix * cellSize, originZ + iz * cellSize).
struct CourseTerrain {
  float originX = 0, originZ = 0;  ///< m, the grid's lowest x and z corner
  float cellSize = 1;              ///< m
  int cellsX = 1, cellsZ = 1;
  std::vector<float> heights;      ///< m, (cellsX + 1) * (cellsZ + 1) values, row by row in z

  float sizeX() const { return cellSize * static_cast<float>(cellsX); }
  float sizeZ() const { return cellSize * static_cast<float>(cellsZ); }
  bool contains(float x, float z) const;
  /// Ground height at (x, z), m, on the grid's triangles: each cell is split along the
  /// diagonal from (ix, iz) to (ix + 1, iz + 1) when ix + iz is even, along the other one
  /// otherwise. Points outside the grid take the height at its nearest edge.
  float heightAt(float x, float z) const;
};

struct CourseRoad {
  float width = 12;           ///< m, asphalt edge to edge
  std::vector<Vec3> points;   ///< closed loop of control points in driving order
};

struct CourseRamp {
  Vec3 position;     ///< centre of the low edge, on the road
  float yaw = 0;     ///< direction the ramp rises toward, degrees
  float width = 6, length = 10, height = 2;  ///< m
};

struct CourseStar {
  std::string carnum;  ///< the star's number as text, also its key in the store
  int number = 0;      ///< carnum read as an integer
  Vec3 position;       ///< centre of the star
  bool numbered() const { return StarNumber::numbered(number); }
};

struct CourseCheckpoint {
  Vec3 position;   ///< middle of the road where the gate stands
  float yaw = 0;   ///< direction of travel through the gate, degrees
  float width = 14;  ///< m between the posts
};

/// A tree or a rock beside the road.
struct CourseProp {
  std::string kind;  ///< "tree" or "rock"
  Vec3 position;     ///< on the ground
  float yaw = 0;     ///< degrees
  float scale = 1;   ///< of the natural model
};

struct CourseGarage {
  Vec3 position;                ///< floor centre
  float yaw = 0;                ///< degrees
  Vec3 size{36, 6, 20};         ///< m: width, height, depth
  struct Spot {
    Vec3 position;
    float yaw = 0;
  };
  std::array<Spot, 4> cars{};   ///< showcase spots by car index
};

/// The playable area: inside the fence polygon (or the terrain's rectangle without one).
struct CourseBounds {
  std::vector<Vec2> fence;  ///< corners (x, z) of the closed fence line; may be empty
  /// Whether (x, z) lies inside the fence; without a fence, inside `terrain`.
  bool contains(float x, float z, const CourseTerrain& terrain) const;
};

struct Course {
  static constexpr int kCheckpoints = 70;
  static constexpr int kMinBonusStars = 3;

  std::string name;
  std::string source;  ///< the file it was read from (the renderers mesh the same file)
  CourseTerrain terrain;
  CourseRoad road;
  std::vector<CourseRamp> ramps;
  std::vector<CourseStar> stars;
  std::vector<CourseCheckpoint> checkpoints;
  Vec3 spawnPosition;
  Vec3 spawnDirection{0, 0, 1};  ///< unit length
  CourseGarage garage;
  std::vector<CourseProp> scenery;  ///< optional
  CourseBounds bounds;
  /// The lowest ground of the terrain, m: a car below it has fallen out of the world.
  float lowestGround() const;
  /// Whether (x, z) lies in the playable area.
  bool inBounds(float x, float z) const { return bounds.contains(x, z, terrain); }

  /// The largest course file read, bytes: many times today's, and never gigabytes.
  static constexpr size_t kMaxFileBytes = 2 * 1024 * 1024;
  /// Longest lists accepted, so a file within the size limit still cannot ask for unbounded
  /// objects (every entry becomes scene objects and physics).
  static constexpr size_t kMaxRoadPoints = 4096, kMaxRamps = 64, kMaxStars = 512, kMaxScenery = 8192;

  /// Reads and checks a course file: a regular file of at most kMaxFileBytes (a device or a
  /// FIFO is refused without reading it). Throws CourseError.
  static Course load(const std::string& path);
  /// Checks course JSON text; `source` names it in messages. Throws CourseError.
  static Course parse(const std::string& text, const std::string& source);
  /// The file the game uses: assets/course.json of this build, or the file named by the
  /// environment variable GARAGE51_COURSE (a course being made, a test's broken course).
  static std::string defaultPath();
};

}  // namespace g51
