#include "app/scenes/RoadOnGrass.h"

#include <algorithm>
#include <cmath>

namespace g51 {

namespace {

constexpr float kCell = 16;  // m: a few segments of the course's road per cell
// m added round each segment's reach when it is sorted into cells, so a point that the
// distance test's rounding counts as in reach is never in a cell the segment was left out of.
constexpr float kSlack = 0.5f;
constexpr double kMaxCellsPerSide = 256;  // a road far larger than the course's gets larger cells

}  // namespace

RoadOnGrass::RoadOnGrass(std::vector<Vec2> loop, float halfWidth, float grassGrip) {
  auto g = std::make_shared<Grid>();
  g->loop = std::move(loop);
  g->reach2 = halfWidth * halfWidth;
  g->grass = grassGrip;
  const size_t n = g->loop.size();
  const float reach = std::fabs(halfWidth) + kSlack;
  // A segment with an end that is not a number is in nobody's reach: it is left out.
  auto usable = [&g, n](size_t i) {
    const Vec2 a = g->loop[i], b = g->loop[(i + 1) % n];
    return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y);
  };
  bool any = false;
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!usable(i)) continue;
    const Vec2 a = g->loop[i], b = g->loop[(i + 1) % n];
    minX = any ? std::min({minX, a.x, b.x}) : std::min(a.x, b.x);
    maxX = any ? std::max({maxX, a.x, b.x}) : std::max(a.x, b.x);
    minZ = any ? std::min({minZ, a.y, b.y}) : std::min(a.y, b.y);
    maxZ = any ? std::max({maxZ, a.y, b.y}) : std::max(a.y, b.y);
    any = true;
  }
  if (any && std::isfinite(reach)) {
    g->minX = minX - reach;
    g->minZ = minZ - reach;
    // Worked out in double: the span of a road at the ends of float's range overflows a float.
    const double spanX = double(maxX) + reach - g->minX, spanZ = double(maxZ) + reach - g->minZ;
    g->cellsX = static_cast<int>(std::min(spanX / kCell + 1, kMaxCellsPerSide));
    g->cellsZ = static_cast<int>(std::min(spanZ / kCell + 1, kMaxCellsPerSide));
    const float cellX = g->cellX = static_cast<float>(spanX / g->cellsX);
    const float cellZ = g->cellZ = static_cast<float>(spanZ / g->cellsZ);
    g->cells.resize(static_cast<size_t>(g->cellsX) * static_cast<size_t>(g->cellsZ));
    auto cellOf = [](float v, float lo, float size, int count) {
      return std::clamp(static_cast<int>(std::floor((v - lo) / size)), 0, count - 1);
    };
    for (size_t i = 0; i < n; ++i) {
      if (!usable(i)) continue;
      const Vec2 a = g->loop[i], b = g->loop[(i + 1) % n];
      const int x0 = cellOf(std::min(a.x, b.x) - reach, g->minX, cellX, g->cellsX);
      const int x1 = cellOf(std::max(a.x, b.x) + reach, g->minX, cellX, g->cellsX);
      const int z0 = cellOf(std::min(a.y, b.y) - reach, g->minZ, cellZ, g->cellsZ);
      const int z1 = cellOf(std::max(a.y, b.y) + reach, g->minZ, cellZ, g->cellsZ);
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
          g->cells[static_cast<size_t>(z) * static_cast<size_t>(g->cellsX) + static_cast<size_t>(x)].push_back(
              static_cast<unsigned>(i));
    }
  }
  grid_ = std::move(g);
}

bool RoadOnGrass::withinReach(const Grid& g, unsigned segment, const Vec3& p) const {
  const size_t n = g.loop.size();
  const Vec2 a = g.loop[segment], b = g.loop[(segment + 1) % n];
  const float dx = b.x - a.x, dz = b.y - a.y;
  const float len2 = dx * dx + dz * dz;
  float t = len2 > 0 ? ((p.x - a.x) * dx + (p.z - a.y) * dz) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const float ex = a.x + dx * t - p.x, ez = a.y + dz * t - p.z;
  return ex * ex + ez * ez <= g.reach2;
}

float RoadOnGrass::operator()(const Vec3& p) const {
  const Grid& g = *grid_;
  if (g.cells.empty()) return g.grass;
  const float fx = std::floor((p.x - g.minX) / g.cellX), fz = std::floor((p.z - g.minZ) / g.cellZ);
  // Outside the grid (or not a number) nothing of the road is in reach.
  if (!(fx >= 0 && fx < static_cast<float>(g.cellsX) && fz >= 0 && fz < static_cast<float>(g.cellsZ))) return g.grass;
  const auto& cell = g.cells[static_cast<size_t>(fz) * static_cast<size_t>(g.cellsX) + static_cast<size_t>(fx)];
  for (unsigned s : cell)
    if (withinReach(g, s, p)) return 1.0f;
  return g.grass;
}

}  // namespace g51
