/*
 * Maps a mesh kind to geometry and keeps the uploaded handle under a key made of kind, size and
 * param. get() looks the key up and, when it is missing or the renderer no longer accepts its
 * handle, runs build() and uploads the result. build() asks the registered builders first, so they
 * can replace a built-in kind, then tries the built-in names, then the car parts. registerKind()
 * releases the handles cached for its kind, which makes the next get() build again.
 */
#include "platform/render/MeshLibrary.h"

#include <cmath>
#include <cstdio>

#include "platform/render/CarMeshes.h"
#include "platform/render/ClosedSpline.h"
#include "platform/render/GarageMesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticleMeshes.h"
#include "platform/render/PropMeshes.h"
#include "platform/render/RoadMesh.h"
#include "platform/render/TerrainMesh.h"

namespace g51 {

namespace {

// Fits a mesh into a box of `size` centred as modelled (x, z) and resting where it rests (y).
Mesh fitted(const Mesh& m, const Vec3& size) {
  Vec3 lo, hi;
  m.bounds(lo, hi);
  Vec3 ext = hi - lo;
  // An axis with no extent, as in a flat mesh, keeps factor 1 instead of dividing by zero. A mesh
  // 2 m wide fitted to 3 m gets k.x = 1.5. The scaling is about the mesh's origin, not its middle.
  Vec3 k{ext.x > 1e-6f ? size.x / ext.x : 1, ext.y > 1e-6f ? size.y / ext.y : 1, ext.z > 1e-6f ? size.z / ext.z : 1};
  Mesh out = m;
  // A non-uniform scale bends normals: n / k, renormalised, is the true normal.
  for (MeshVertex& v : out.vertices) {
    v.position = Vec3::mul(v.position, k);
    v.normal = Vec3{v.normal.x / k.x, v.normal.y / k.y, v.normal.z / k.z}.normalized();
  }
  return out;
}

// Turns factors into a target extent that fitted() divides back out, so both share its handling of
// normals: extent 4 with factor 0.5 asks for 2, and 2 / 4 is 0.5 again.
Mesh scaled(const Mesh& m, const Vec3& s) {
  if (s == Vec3::one()) return m;
  Vec3 lo, hi;
  m.bounds(lo, hi);
  Vec3 ext = Vec3::mul(hi - lo, s);
  return fitted(m, ext);
}

Mesh unitBox() {
  MeshBuilder b;
  b.box({}, {0.5f, 0.5f, 0.5f}, {Color::white(), Surface::Paint});
  return b.take();
}

// Heights stay between -3.7 and 2.9, the sum of both amplitudes either side of -0.4.
float rollingHills(float x, float z) {
  return 2.2f * std::sin(x * 0.021f) * std::cos(z * 0.017f) + 1.1f * std::sin((x + z) * 0.045f) - 0.4f;
}

// For "car.truck.wheel" the search from index 4 finds the dot at 9, so the name is the 5
// characters "truck" and the part is "wheel". `part` is filled in even when the name turns out to
// be unknown.
bool parseCar(const std::string& kind, CarKind& car, std::string& part) {
  if (kind.rfind("car.", 0) != 0) return false;
  size_t dot = kind.find('.', 4);
  if (dot == std::string::npos) return false;
  part = kind.substr(dot + 1);
  return CarMeshes::kindFromName(std::string_view(kind).substr(4, dot - 4), car);
}

}  // namespace

void MeshLibrary::registerKind(const std::string& kind, Builder builder) {
  custom_[kind] = std::move(builder);
  // Drop cached meshes of this kind so the new builder takes effect.
  for (auto it = cache_.begin(); it != cache_.end();) {
    // The bar ends the kind within the key, so registering "box" leaves a kind such as "boxes"
    // cached.
    if (it->first.rfind(kind + "|", 0) == 0) {
      if (renderer_) renderer_->release(it->second);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

Mesh MeshLibrary::build(const MeshRenderer& mr) const {
  const std::string& k = mr.mesh;
  const Vec3& s = mr.size;
  if (auto it = custom_.find(k); it != custom_.end()) return it->second(mr);
  Paint paint{Color::white(), Surface::Paint};
  if (k == "box") return fitted(unitBox(), s);
  if (k == "sphere") return fitted(PropMeshes::sphere(0.5f, paint), s);
  if (k == "cylinder") {
    MeshBuilder b;
    b.cylinder({}, Vec3::up(), 0.5f, 1.0f, 14, paint, paint);
    return fitted(b.take(), s);
  }
  // Built to the wanted size directly, not stretched: half of size.y is the radius.
  if (k == "wheel") return CarMeshes::wheel(s.y * 0.5f, s.x, palette::kRim);
  if (k == "ramp") return fitted(PropMeshes::ramp(), s);
  if (k == "gate") return fitted(PropMeshes::gate(), s);
  if (k == "star") return fitted(PropMeshes::star(), s);
  if (k == "lightcone") {
    MeshBuilder b;
    PropMeshes::cone(b, {}, 0.5f, 1.0f, 20, {Color::white(), Surface::Glow});
    return fitted(b.take(), s);
  }
  if (k == "spotlamp") return PropMeshes::spotlamp();
  if (k == "halo") {
    // Three nested shells: drawn translucent they add up to a glow brightest in the middle.
    MeshBuilder b;
    for (float r : {0.5f, 0.36f, 0.24f}) b.append(PropMeshes::sphere(r, {Color::white(), Surface::Glow}, 6, 10), Mat4::identity());
    return fitted(b.take(), s);
  }
  if (k == "puff") return scaled(ParticleMeshes::puff(), s);
  if (k == "spark") return scaled(ParticleMeshes::spark(), s);
  if (k == "tree") return scaled(PropMeshes::tree(), s);
  if (k == "rock") return scaled(PropMeshes::rock(), s);
  if (k == "shadow") return scaled(PropMeshes::shadowBlob(), s);
  if (k == "garage") return scaled(GarageMesh::build(), s);
  if (k == "turntable") return scaled(GarageMesh::turntable(), s);
  if (k == "terrain") {
    TerrainSettings ts;
    return scaled(TerrainMesh::build(ts, rollingHills), s);
  }
  if (k == "road") {
    std::vector<Vec3> pts;
    for (int i = 0; i < 8; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / 8;
      float x = std::cos(a) * 120, z = std::sin(a) * 70;
      // Uses the same height function as the placeholder terrain, so the oval follows the hills
      // 0.3 m above them.
      pts.push_back({x, rollingHills(x, z) + 0.3f, z});
    }
    return scaled(RoadMesh::build(ClosedSpline(pts)), s);
  }
  CarKind car;
  std::string part;
  if (parseCar(k, car, part)) {
    // Builds the whole car to return one part; the cache in get() keeps this from recurring on
    // each request. A part name other than these four falls through to the box.
    CarModel m = CarMeshes::build(car);
    if (part == "body") return scaled(m.body, s);
    if (part == "cabin") return scaled(m.cabin, s);
    if (part == "wheel") return scaled(m.wheel, s);
    if (part == "lights") return scaled(m.lights, s);
  }
  return fitted(unitBox(), s);
}

MeshHandle MeshLibrary::get(const MeshRenderer& mr) {
  char sizeKey[64];
  // Four significant digits go into the key, so sizes 1 and 1.00001 share one mesh, the one built
  // first.
  std::snprintf(sizeKey, sizeof sizeKey, "|%.4g,%.4g,%.4g|", mr.size.x, mr.size.y, mr.size.z);
  const std::string key = mr.mesh + sizeKey + mr.param;
  if (!renderer_) return {};
  auto it = cache_.find(key);
  if (it != cache_.end() && renderer_->valid(it->second)) return it->second;
  MeshHandle h = renderer_->upload(build(mr));
  // Assigning, not inserting, also replaces an entry whose handle has gone stale.
  cache_[key] = h;
  return h;
}

bool MeshLibrary::carPaint(const std::string& kind, Color& out) {
  CarKind car;
  std::string part;
  // Wheels and lights have no body paint to report; `out` is left untouched whenever this returns
  // false.
  if (!parseCar(kind, car, part) || part == "wheel" || part == "lights") return false;
  out = CarMeshes::paintOf(car);
  return true;
}

}  // namespace g51
