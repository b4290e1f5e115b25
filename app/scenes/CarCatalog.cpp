/*
 * Turns the JSON car file into a CarCatalog. load reads the text, parse checks the overall shape
 * and the order of roles, and readCar fills one CarSpec field by field through the JSON reader.
 * Each value is checked as it is read, and a bad one ends the parse with an error naming the
 * source and the field, so a caller gets a whole catalogue or none. Later steps rely on this: they
 * use values without testing them again.
 */
#include "app/scenes/CarCatalog.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/scenes/JsonReader.h"

namespace g51 {

using nlohmann::json;

namespace {

using Reader = JsonReader<CarCatalogError>;

// p is the entry's path, such as "cars[2]", and prefixes the field in messages. The garage name
// and blurb come back through references because they are kept beside the CarSpec, not in it.
// Range checks are written as !(a > b) so that a NaN fails them too.
CarSpec readCar(const Reader& r, const json& e, const std::string& p, std::string& garageName, std::string& blurb) {
  if (!e.is_object()) r.fail(p, "expected an object");
  CarSpec s;
  s.name = r.text(e, p, "name");
  if (s.name.empty()) r.fail(p + ".name", "must not be empty");
  garageName = r.text(e, p, "garageName");
  blurb = r.text(e, p, "blurb");
  // The position of the matched word is cast straight to the enum, so this list must keep the
  // order of CarRole's values; the drive list below depends on DriveLayout in the same way.
  s.role = static_cast<CarRole>(r.choice(e, p, "role", {"drivable", "chase", "chaseDamage"}));
  static constexpr CarMeshNames kMeshes[] = {CarMeshKinds::kHatchback, CarMeshKinds::kMuscle, CarMeshKinds::kBuggy,
                                             CarMeshKinds::kTruck, CarMeshKinds::kPolice, CarMeshKinds::kInterceptor};
  // The chosen word's position indexes kMeshes, so the two lists must stay in step; a new mesh set
  // goes into both at the same place.
  s.meshes = kMeshes[r.choice(e, p, "meshes", {"hatchback", "muscle", "buggy", "truck", "police", "interceptor"})];
  const std::string paint = r.text(e, p, "paint");
  // Demands '#' and six hex digits before Color::hex sees the string. The search starts at 1 to
  // step over the '#': "#E4573D" passes, "E4573D" is one character short, and "#E4573G" stops at
  // the G.
  if (paint.size() != 7 || paint[0] != '#' || paint.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    r.fail(p + ".paint", "\"" + paint + "\" is not a colour like \"#E4573D\"");
  s.paint = Color::hex(paint);
  s.track = r.positive(e, p, "track");
  s.frontAxleZ = r.number(e, p, "frontAxleZ");
  s.rearAxleZ = r.number(e, p, "rearAxleZ");
  // Forward is +z, so the front axle needs the larger value; equal values are refused as well,
  // which keeps the wheelbase above zero.
  if (!(s.frontAxleZ > s.rearAxleZ)) r.fail(p + ".frontAxleZ", "must lie ahead of rearAxleZ");
  s.frontWheel.radius = r.positive(e, p, "wheelRadius");
  s.bodyCenter = r.vec3(e, p, "bodyCenter");
  s.bodySize = r.vec3(e, p, "bodySize");
  s.cabinCenter = r.vec3(e, p, "cabinCenter");
  s.cabinSize = r.vec3(e, p, "cabinSize");
  for (auto [v, key] : {std::pair{s.bodySize, "bodySize"}, std::pair{s.cabinSize, "cabinSize"}})
    if (!(v.x > 0 && v.y > 0 && v.z > 0)) r.fail(p + "." + key, "every side must be greater than 0");
  s.centerOfMass = r.vec3(e, p, "centerOfMass");
  s.inertiaScale = r.vec3(e, p, "inertiaScale");
  if (!(s.inertiaScale.x > 0 && s.inertiaScale.y > 0 && s.inertiaScale.z > 0))
    r.fail(p + ".inertiaScale", "every factor must be greater than 0");
  s.mass = r.positive(e, p, "mass");
  s.drive = static_cast<DriveLayout>(r.choice(e, p, "drive", {"front", "rear", "all"}));
  // One suspension for all four wheels; only the grip differs front to rear.
  s.frontWheel.travelUp = r.positive(e, p, "travelUp");
  s.frontWheel.travelDown = r.positive(e, p, "travelDown");
  s.frontWheel.springRate = r.positive(e, p, "springRate");
  s.frontWheel.damping = r.positive(e, p, "damping");
  s.frontWheel.grip = r.positive(e, p, "frontGrip");
  s.frontWheel.offRoadGrip = r.number(e, p, "offRoadGrip");
  if (!(s.frontWheel.offRoadGrip >= 0 && s.frontWheel.offRoadGrip <= 1)) r.fail(p + ".offRoadGrip", "must be between 0 and 1");
  // The copy must come after every shared wheel value, radius included, and before the rear grip.
  // Any wheel field set on the front later than this would not reach the rear.
  s.rearWheel = s.frontWheel;
  s.rearWheel.grip = r.positive(e, p, "rearGrip");
  const json& curve = r.member(e, p, "torqueCurve");
  if (!curve.is_array() || curve.size() < 2) r.fail(p + ".torqueCurve", "expected at least 2 [rpm, Nm] points");
  // Clearing also matters to the rising check below, which compares with the last stored point: a
  // leftover default point could make the file's first one look out of order.
  s.engine.torqueCurve.clear();  // the file's curve replaces the engine's default one
  for (size_t i = 0; i < curve.size(); ++i) {
    const std::string ip = p + ".torqueCurve[" + std::to_string(i) + "]";
    if (!curve[i].is_array() || curve[i].size() != 2) r.fail(ip, "expected [rpm, Nm]");
    ArcadeEngineSettings::TorquePoint point{r.number(curve[i][0], ip + "[0]"), r.number(curve[i][1], ip + "[1]")};
    if (!(point.rpm > 0) || point.torque < 0) r.fail(ip, "needs an rpm above 0 and a torque of at least 0");
    // Strictly rising: after a point at 1000 rpm, another at 1000 is refused, so no two points
    // share an rpm. The first point has nothing to compare with.
    if (!s.engine.torqueCurve.empty() && !(point.rpm > s.engine.torqueCurve.back().rpm)) r.fail(ip, "rpm must rise along the curve");
    s.engine.torqueCurve.push_back(point);
  }
  s.engine.idleRpm = r.positive(e, p, "idleRpm");
  s.engine.maxRpm = r.positive(e, p, "maxRpm");
  if (!(s.engine.maxRpm > s.engine.idleRpm)) r.fail(p + ".maxRpm", "must be above idleRpm");
  s.engine.maxBoost = r.notNegative(e, p, "maxBoost");
  s.engine.boostThrust = r.notNegative(e, p, "boostThrust");
  s.continuous = r.choice(e, p, "transmission", {"stepped", "continuous"}) == 1;
  // The field must be present and an array even for a continuous transmission, but its contents
  // are read for a stepped one only.
  const json& ratios = r.member(e, p, "gearRatios");
  if (!ratios.is_array()) r.fail(p + ".gearRatios", "expected an array");
  if (!s.continuous) {
    // 3 is reverse, neutral and one forward gear; 12 is reverse, neutral and ten.
    if (ratios.size() < 3 || ratios.size() > 12)
      r.fail(p + ".gearRatios", "expected reverse, neutral (0) and 1 to 10 forward gears");
    for (size_t i = 0; i < ratios.size(); ++i) {
      const float g = r.number(ratios[i], p + ".gearRatios[" + std::to_string(i) + "]");
      // Index 0 is reverse, written as a positive ratio; index 1 is neutral and must be exactly 0;
      // the rest are forward gears. So [3.2, 0, 3.5] passes, while [-3.2, 0, 3.5] fails at index
      // 0.
      if (i == 1 ? g != 0 : !(g > 0))
        r.fail(p + ".gearRatios[" + std::to_string(i) + "]", i == 1 ? "neutral must be 0" : "must be greater than 0");
      s.gearRatios.push_back(g);
    }
  }
  s.finalDrive = r.positive(e, p, "finalDrive");
  s.handling.maxSteerAngle = r.positive(e, p, "maxSteerAngle");
  s.handling.highSpeedSteerAngle = r.positive(e, p, "highSpeedSteerAngle");
  s.handling.steerRate = r.positive(e, p, "steerRate");
  s.handling.brakeForce = r.positive(e, p, "brakeForce");
  s.handling.handbrakeGrip = r.positive(e, p, "handbrakeGrip");
  s.handling.downforce = r.notNegative(e, p, "downforce");
  s.handling.airDrag = r.notNegative(e, p, "airDrag");
  return s;
}

}  // namespace

// source only labels the error messages; load passes the file's path.
CarCatalog CarCatalog::parse(const std::string& text, const std::string& source) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw CarCatalogError(source + ": not valid JSON: " + e.what());
  }
  Reader r(source);
  if (!root.is_object()) throw CarCatalogError(source + ": expected a JSON object at the top");
  const json& cars = r.member(root, "", "cars");
  if (!cars.is_array() || cars.size() != kDrivable + 2)
    r.fail("cars", "expected 6 cars: the four drivable ones in garage order, the chase car and the wrecker");
  CarCatalog c;
  for (size_t i = 0; i < cars.size(); ++i) {
    const std::string p = "cars[" + std::to_string(i) + "]";
    std::string name, blurb;
    c.cars.push_back(readCar(r, cars[i], p, name, blurb));
    // Cars are told apart by index, so each role must match its place: 0 to 3 drivable, 4 the
    // chase car, 5 the one with damage. A file with entries swapped is refused here.
    const CarRole want = i < kDrivable ? CarRole::Drivable : i == kChase ? CarRole::Chase : CarRole::ChaseWithDamage;
    if (c.cars.back().role != want)
      r.fail(p + ".role", i < kDrivable ? "the first four cars must be \"drivable\""
                                        : i == kChase ? "the fifth car must be \"chase\"" : "the sixth car must be \"chaseDamage\"");
    // Pushed in step with cars, so one index finds the spec, name and blurb of the same car.
    c.garageNames.push_back(name);
    c.blurbs.push_back(blurb);
  }
  return c;
}

CarCatalog CarCatalog::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CarCatalogError(path + ": cannot open the car file");
  std::ostringstream text;
  text << in.rdbuf();
  // The limit is 1,048,576 bytes, and a file of exactly that size passes. An empty file gets
  // through here and is refused by parse as invalid JSON.
  if (text.str().size() > (1u << 20)) throw CarCatalogError(path + ": larger than 1 MB");
  return parse(text.str(), path);
}

std::string CarCatalog::defaultPath() {
  // A variable that is set but empty counts as unset.
  if (const char* other = std::getenv("GARAGE51_CARS"); other && *other) return other;
  return std::string(G51_ASSET_DIR) + "/cars.json";
}

}  // namespace g51
