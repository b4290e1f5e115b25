/*
 * Turns course JSON into a checked Course, then answers ground-height and boundary queries on the
 * result. load() reads the file's bytes and hands them to parse(), which builds the JSON tree and
 * passes one Course through the section readers. The terrain is read first, because later sections
 * test positions against its grid, and the fence last, because it must enclose the spawn. The
 * first fault throws CourseError, so a caller gets a complete Course or none.
 */
#include "app/scenes/Course.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "app/scenes/JsonReader.h"
#include "platform/math/Polygon.h"

namespace g51 {

using nlohmann::json;

namespace {

using Reader = JsonReader<CourseError>;

// Height is left out, because the messages using this concern a place on the x/z plane.
std::string vecText(const Vec3& v) {
  std::ostringstream o;
  o << "(" << v.x << ", " << v.z << ")";
  return o.str();
}

void readTerrain(const Reader& r, const json& root, Course& c) {
  const std::string p = "terrain";
  const json& t = r.object(root, "", "terrain");
  const json& origin = r.member(t, p, "origin");
  if (!origin.is_array() || origin.size() != 2) r.fail(p + ".origin", "expected an array of 2 numbers");
  c.terrain.originX = r.number(origin[0], p + ".origin[0]");
  c.terrain.originZ = r.number(origin[1], p + ".origin[1]");
  c.terrain.cellSize = r.positive(t, p, "cellSize");
  c.terrain.cellsX = r.integer(t, p, "cellsX", 1, 1024);
  c.terrain.cellsZ = r.integer(t, p, "cellsZ", 1, 1024);
  const json& rows = r.array(t, p, "heights");
  // Samples outnumber cells by one each way: cellsX 2 and cellsZ 3 need 4 rows of 3 heights, 12 in
  // all.
  const size_t nx = static_cast<size_t>(c.terrain.cellsX) + 1, nz = static_cast<size_t>(c.terrain.cellsZ) + 1;
  if (rows.size() != nz)
    r.fail(p + ".heights", "expected " + std::to_string(nz) + " rows (cellsZ + 1), found " +
                               std::to_string(rows.size()));
  c.terrain.heights.reserve(nx * nz);
  for (size_t iz = 0; iz < nz; ++iz) {
    const json& row = rows[iz];
    // Builds the path text only on a failure; a large grid has about a million entries, too many
    // to make a string for each.
    const auto rp = [&] { return Reader::index(p + ".heights", iz); };
    if (!row.is_array() || row.size() != nx)
      r.fail(rp(), "expected an array of " + std::to_string(nx) + " heights (cellsX + 1)");
    for (size_t ix = 0; ix < nx; ++ix) {
      float h = 0;
      // The result of r.number() is dropped, as the call is there for its error. It must refuse
      // whatever plainNumber() refuses, or a 0 would be stored here.
      if (!Reader::plainNumber(row[ix], h)) r.number(row[ix], Reader::index(rp(), ix));  // fails naming the entry
      c.terrain.heights.push_back(h);
    }
  }
}

// Needs the terrain to be read already. Only x and z are tested, with the edges counted as inside;
// a position's y is not compared with the ground.
void requireOnTerrain(const Reader& r, const Course& c, const Vec3& pos, const std::string& path) {
  if (!c.terrain.contains(pos.x, pos.z)) r.fail(path, vecText(pos) + " lies outside the terrain");
}

void readRoad(const Reader& r, const json& root, Course& c) {
  const json& road = r.object(root, "", "road");
  c.road.width = r.positive(road, "road", "width");
  const json& pts = r.array(road, "road", "points", Course::kMaxRoadPoints);
  if (pts.size() < 4) r.fail("road.points", "a closed loop needs at least 4 points");
  for (size_t i = 0; i < pts.size(); ++i) {
    const std::string ip = Reader::index("road.points", i);
    c.road.points.push_back(r.vec3(pts[i], ip));
    // The point is stored before it is checked, which is harmless: a failure throws and the Course
    // being filled is discarded.
    requireOnTerrain(r, c, c.road.points.back(), ip);
    // The limit is on the squared distance, so 1e-6 means neighbours less than 1 mm apart count as
    // the same point.
    if (i > 0 && (c.road.points[i] - c.road.points[i - 1]).lengthSquared() < 1e-6f)
      r.fail(ip, "repeats the previous point");
  }
}

void readRamps(const Reader& r, const json& root, Course& c) {
  const json& ramps = r.array(root, "", "ramps", Course::kMaxRamps);
  if (ramps.empty()) r.fail("ramps", "the course needs at least one ramp");
  for (size_t i = 0; i < ramps.size(); ++i) {
    const std::string ip = Reader::index("ramps", i);
    if (!ramps[i].is_object()) r.fail(ip, "expected an object");
    CourseRamp ramp;
    ramp.position = r.vec3(ramps[i], ip, "position");
    ramp.yaw = r.number(ramps[i], ip, "yaw");
    ramp.width = r.positive(ramps[i], ip, "width");
    ramp.length = r.positive(ramps[i], ip, "length");
    ramp.height = r.positive(ramps[i], ip, "height");
    requireOnTerrain(r, c, ramp.position, ip + ".position");
    c.ramps.push_back(ramp);
  }
}

void readStars(const Reader& r, const json& root, Course& c) {
  const json& stars = r.array(root, "", "stars", Course::kMaxStars);
  // Maps each carnum to the index of its entry. It serves the duplicate check inside the loop and
  // the search for missing numbers after it.
  std::map<std::string, size_t> seen;
  int bonus = 0;
  for (size_t i = 0; i < stars.size(); ++i) {
    const std::string ip = Reader::index("stars", i);
    if (!stars[i].is_object()) r.fail(ip, "expected an object");
    CourseStar star;
    star.carnum = r.text(stars[i], ip, "carnum");
    if (const std::optional<int> number = StarNumber::parse(star.carnum)) star.number = *number;
    else r.fail(ip + ".carnum", "\"" + star.carnum + "\" is not a plain decimal integer");
    // emplace() leaves an existing entry alone, so on a duplicate `it` still holds the first user:
    // "7" at entries 2 and 9 fails at 9 and names 2.
    auto [it, fresh] = seen.emplace(star.carnum, i);
    if (!fresh)
      r.fail(ip + ".carnum", "\"" + star.carnum + "\" is already used by " + Reader::index("stars", it->second));
    star.position = r.vec3(stars[i], ip, "position");
    requireOnTerrain(r, c, star.position, ip + ".position");
    if (!star.numbered()) ++bonus;
    c.stars.push_back(star);
  }
  // Has to wait until the whole list is read. Together with the duplicate check above it proves
  // that each numbered star is there exactly once.
  for (int n = 1; n <= StarNumber::kNumberedStars; ++n)
    if (!seen.count(std::to_string(n))) r.fail("stars", "numbered star \"" + std::to_string(n) + "\" is missing");
  if (bonus < Course::kMinBonusStars)
    r.fail("stars", "expected at least " + std::to_string(Course::kMinBonusStars) +
                        " bonus stars numbered outside 1..51, found " + std::to_string(bonus));
}

void readCheckpoints(const Reader& r, const json& root, Course& c) {
  const json& cps = r.array(root, "", "checkpoints");
  // The array order is kept as the course order, and CourseBuilder makes only the gate of entry 0
  // active at first.
  if (cps.size() != static_cast<size_t>(Course::kCheckpoints))
    r.fail("checkpoints", "expected " + std::to_string(Course::kCheckpoints) + " entries in course order, found " +
                              std::to_string(cps.size()));
  for (size_t i = 0; i < cps.size(); ++i) {
    const std::string ip = Reader::index("checkpoints", i);
    if (!cps[i].is_object()) r.fail(ip, "expected an object");
    CourseCheckpoint cp;
    cp.position = r.vec3(cps[i], ip, "position");
    cp.yaw = r.number(cps[i], ip, "yaw");
    cp.width = r.positive(cps[i], ip, "width");
    requireOnTerrain(r, c, cp.position, ip + ".position");
    c.checkpoints.push_back(cp);
  }
}

void readSpawnAndGarage(const Reader& r, const json& root, Course& c) {
  const json& spawn = r.object(root, "", "spawn");
  c.spawnPosition = r.vec3(spawn, "spawn", "position");
  requireOnTerrain(r, c, c.spawnPosition, "spawn.position");
  Vec3 d = r.vec3(spawn, "spawn", "direction");
  // A vector shorter than 1 mm has no usable direction, and normalizing it would divide by nearly
  // zero. Any other length is accepted: (0, 0, 5) becomes (0, 0, 1).
  if (d.lengthSquared() < 1e-6f) r.fail("spawn.direction", "must not be zero");
  c.spawnDirection = d.normalized();

  const json& g = r.object(root, "", "garage");
  c.garage.position = r.vec3(g, "garage", "position");
  requireOnTerrain(r, c, c.garage.position, "garage.position");
  c.garage.yaw = r.number(g, "garage", "yaw");
  c.garage.size = r.vec3(g, "garage", "size");
  // Written as a negated "greater than 0" so that a NaN side would fail as well.
  if (!(c.garage.size.x > 0 && c.garage.size.y > 0 && c.garage.size.z > 0))
    r.fail("garage.size", "every side must be greater than 0");
  const json& cars = r.array(g, "garage", "cars");
  // The spots live in a fixed array, so this check is also what keeps the index in the loop below
  // within it.
  if (cars.size() != c.garage.cars.size())
    r.fail("garage.cars", "expected 4 showcase spots, found " + std::to_string(cars.size()));
  for (size_t i = 0; i < cars.size(); ++i) {
    const std::string ip = Reader::index("garage.cars", i);
    if (!cars[i].is_object()) r.fail(ip, "expected an object");
    c.garage.cars[i].position = r.vec3(cars[i], ip, "position");
    c.garage.cars[i].yaw = r.number(cars[i], ip, "yaw");
  }
}

void readScenery(const Reader& r, const json& root, Course& c) {
  auto it = root.find("scenery");
  // Only a missing key means no scenery; a present null goes on to fail as "expected an array".
  if (it == root.end()) return;
  if (!it->is_array()) r.fail("scenery", "expected an array");
  if (it->size() > Course::kMaxScenery)
    r.fail("scenery", "at most " + std::to_string(Course::kMaxScenery) + " entries, found " + std::to_string(it->size()));
  for (size_t i = 0; i < it->size(); ++i) {
    const std::string ip = Reader::index("scenery", i);
    const json& e = (*it)[i];
    if (!e.is_object()) r.fail(ip, "expected an object");
    CourseProp prop;
    prop.kind = r.text(e, ip, "kind");
    // CourseBuilder uses the kind as the mesh name and treats whatever is not "tree" as a rock, so
    // a new kind needs a change there too.
    if (prop.kind != "tree" && prop.kind != "rock")
      r.fail(ip + ".kind", "\"" + prop.kind + "\" is neither \"tree\" nor \"rock\"");
    prop.position = r.vec3(e, ip, "position");
    requireOnTerrain(r, c, prop.position, ip + ".position");
    prop.yaw = r.number(e, ip, "yaw");
    prop.scale = r.positive(e, ip, "scale");
    c.scenery.push_back(prop);
  }
}

/// Where in the document the parser was when it gave up ("road.width", "stars[3].position[1]"):
/// the text is parsed again with a callback that follows keys and array positions, which costs
/// nothing on the good path.
std::string failingEntry(const std::string& text) {
  // One object or array still open at the parser's position; an object uses `key`, an array uses
  // `done`.
  struct Level {
    bool array = false;
    size_t done = 0;  ///< array elements finished
    std::string key;
  };
  std::vector<Level> levels;
  // Joins the open levels from the outside in. Key "stars", 3 elements done, key "position", 1
  // element done gives "stars[3].position[1]".
  auto path = [&] {
    std::string p;
    for (const Level& l : levels) {
      // The count of finished elements is also the zero-based index of the one being read.
      if (l.array) p += "[" + std::to_string(l.done) + "]";
      else if (!l.key.empty()) p += (p.empty() ? "" : ".") + l.key;
    }
    return p;
  };
  // Counts a completed value in the array that holds it. Inside an object nothing is needed, as
  // the next key overwrites the last, and after the root closes there is no level left.
  auto finished = [&] {
    if (!levels.empty() && levels.back().array) ++levels.back().done;
  };
  std::string where;
  try {
    const json kept = json::parse(text, [&](int, json::parse_event_t event, json& parsed) {
      switch (event) {
        case json::parse_event_t::object_start: levels.push_back({}); break;
        case json::parse_event_t::array_start: levels.push_back({true, 0, {}}); break;
        case json::parse_event_t::key: levels.back().key = parsed.get<std::string>(); break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
          // The closed level must go first, because finished() then counts it as one element of
          // the array around it.
          levels.pop_back();
          finished();
          break;
        case json::parse_event_t::value: finished(); break;
      }
      // True keeps the value, so the library goes on reporting what is inside open containers and
      // the levels stay in step.
      return true;
    });
    (void)kept;
  } catch (const std::exception&) {
    where = path();
  }
  // Empty if the text parses, or if it breaks before the first key or array, as an empty file
  // does; parse() then leaves out the " at ..." part.
  return where;
}

// Must run after the spawn is read. Without a "bounds" key the fence stays empty and
// CourseBounds::contains() falls back to the terrain's rectangle.
void readBounds(const Reader& r, const json& root, Course& c) {
  auto it = root.find("bounds");
  if (it == root.end()) return;
  if (!it->is_object()) r.fail("bounds", "expected an object");
  const json& fence = r.array(*it, "bounds", "fence");
  if (fence.size() < 3) r.fail("bounds.fence", "a closed fence needs at least 3 corners");
  if (fence.size() > 4096) r.fail("bounds.fence", "more than 4096 corners");
  for (size_t i = 0; i < fence.size(); ++i) {
    const std::string ip = Reader::index("bounds.fence", i);
    const json& e = fence[i];
    if (!e.is_array() || e.size() != 2) r.fail(ip, "expected an array of 2 numbers");
    // The corner's y holds the course's z, here and wherever the fence is used.
    Vec2 corner{r.number(e[0], ip + "[0]"), r.number(e[1], ip + "[1]")};
    requireOnTerrain(r, c, {corner.x, 0, corner.y}, ip);
    c.bounds.fence.push_back(corner);
  }
  // inBounds() already works on the fence just filled in, so a spawn outside it is caught before
  // the Course is returned.
  if (!c.inBounds(c.spawnPosition.x, c.spawnPosition.z))
    r.fail("bounds.fence", "the spawn " + vecText(c.spawnPosition) + " lies outside the fence");
}

}  // namespace

bool CourseBounds::contains(float x, float z, const CourseTerrain& terrain) const {
  // Fewer than 3 corners enclose no area; CourseBuilder::buildFence() uses the same limit and then
  // builds no walls.
  if (fence.size() < 3) return terrain.contains(x, z);
  return polygonContains(fence, {x, z});
}

// Looking at the samples is enough, since the flat triangles between them never dip below their
// lowest corner. Each call scans the whole grid.
float Course::lowestGround() const {
  if (terrain.heights.empty()) return 0;
  return *std::min_element(terrain.heights.begin(), terrain.heights.end());
}

bool CourseTerrain::contains(float x, float z) const {
  return x >= originX && x <= originX + sizeX() && z >= originZ && z <= originZ + sizeZ();
}

float CourseTerrain::heightAt(float x, float z) const {
  // A grid not yet filled, or whose sizes disagree with its heights, reads as flat ground at 0
  // instead of being indexed out of range. The negated test also catches a NaN cell size.
  if (heights.size() != static_cast<size_t>(cellsX + 1) * static_cast<size_t>(cellsZ + 1) || !(cellSize > 0))
    return 0;
  // Position in cells from the grid's corner: with origin -100 and cells of 4 m, x = -90 gives
  // 2.5, which is cell 2, halfway across.
  float fx = std::clamp((x - originX) / cellSize, 0.0f, static_cast<float>(cellsX));
  float fz = std::clamp((z - originZ) / cellSize, 0.0f, static_cast<float>(cellsZ));
  // Infinities are already clamped, but NaN passes through clamp(), and converting it to int would
  // be undefined.
  if (!std::isfinite(fx)) fx = 0;
  if (!std::isfinite(fz)) fz = 0;
  // On the far edge the plain cast would pick a cell past the last one. With 10 cells, fx = 10
  // becomes cell 9 with tx = 1, which reads the edge samples.
  int ix = std::min(static_cast<int>(fx), cellsX - 1), iz = std::min(static_cast<int>(fz), cellsZ - 1);
  float tx = fx - static_cast<float>(ix), tz = fz - static_cast<float>(iz);
  auto at = [&](int i, int k) {
    return heights[static_cast<size_t>(k) * static_cast<size_t>(cellsX + 1) + static_cast<size_t>(i)];
  };
  const float h00 = at(ix, iz), h10 = at(ix + 1, iz), h01 = at(ix, iz + 1), h11 = at(ix + 1, iz + 1);
  // The two triangles of the cell, split along alternating diagonals like the drawn terrain
  // and the physics height field, so all three agree on the ground.
  if ((ix + iz) % 2 == 0) {
    // Walks from h00 along x to h10, then along z to h11. With h00 = 0, h10 = 1, h11 = 3, tx =
    // 0.75 and tz = 0.25 the height is 0.75 + 0.5 = 1.25.
    if (tx >= tz) return h00 + tx * (h10 - h00) + tz * (h11 - h10);
    return h00 + tz * (h01 - h00) + tx * (h11 - h01);
  }
  if (tx + tz <= 1) return h00 + tx * (h10 - h00) + tz * (h01 - h00);
  // The far triangle is measured back from h11. With h11 = 3, h01 = 0, h10 = 1 and tx = tz = 0.75
  // the height is 3 - 0.75 - 0.5 = 1.75. On the diagonal it agrees with the line above, so the
  // ground has no step.
  return h11 + (1 - tx) * (h01 - h11) + (1 - tz) * (h10 - h11);
}

Course Course::parse(const std::string& text, const std::string& source) {
  Reader r(source);
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    // A syntax error, or a number past what a double holds ("width": 1e400).
    const std::string entry = failingEntry(text);
    throw CourseError(source + ": not valid JSON" + (entry.empty() ? std::string() : " at " + entry) + ": " + e.what());
  }
  if (!root.is_object()) throw CourseError(source + ": expected a JSON object at the top");
  Course c;
  // CourseBuilder hands this to the terrain and road meshes as their parameter, so it should be a
  // readable path when the course is to be drawn.
  c.source = source;
  // The name is optional: if it is missing or not a string it stays empty and raises no error.
  if (auto it = root.find("name"); it != root.end() && it->is_string()) c.name = it->get<std::string>();
  try {
    // Keep this order: the readers below use the terrain for their position checks, and
    // readBounds() also needs the spawn.
    readTerrain(r, root, c);
    readRoad(r, root, c);
    readRamps(r, root, c);
    readStars(r, root, c);
    readCheckpoints(r, root, c);
    readSpawnAndGarage(r, root, c);
    readScenery(r, root, c);
    readBounds(r, root, c);
  } catch (const CourseError&) {
    // CourseError is itself a std::exception, so without this handler the next one would catch it
    // and put the source in front of its message again.
    throw;
  } catch (const std::exception& e) {
    // Other failures, such as a JSON type error, are turned into CourseError so callers have one
    // type to catch.
    throw CourseError(source + ": " + e.what());
  }
  return c;
}

Course Course::load(const std::string& path) {
  // Non-blocking, so a FIFO is refused at once instead of waiting for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw CourseError(path + ": cannot open the course file: " + std::strerror(errno));
  // Closes the descriptor on each way out from here on, including the throws below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Asks about the open descriptor, not the path, so the file checked is the one read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) throw CourseError(path + ": cannot read the course file: " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw CourseError(path + ": the course must be a regular file");
  if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes)
    throw CourseError(path + ": the course file is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
                      " MB");
  std::string text;
  char chunk[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal interrupted the call before any data came, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw CourseError(path + ": cannot read the course file: " + std::strerror(errno));
    if (n == 0) break;
    if (text.size() + static_cast<size_t>(n) > kMaxFileBytes)  // grew while being read
      throw CourseError(path + ": the course file is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
                        " MB");
    text.append(chunk, static_cast<size_t>(n));
  }
  return parse(text, path);
}

std::string Course::defaultPath() {
  // A variable that is set but empty counts as unset. The path is not checked here; load() reports
  // a bad one.
  if (const char* other = std::getenv("GARAGE51_COURSE"); other && *other) return other;
  return std::string(G51_ASSET_DIR) + "/course.json";
}

}  // namespace g51
