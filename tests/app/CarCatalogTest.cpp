#include "app/scenes/CarCatalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <cstdlib>
#include <filesystem>

#include "app/AppSetup.h"
#include "platform/arcade/CarBuilder.h"
#include "platform/core/Runtime.h"
#include "platform/render/Palette.h"
#include "tests/platform/arcade/ArcadeTestScene.h"


namespace g51 {
namespace {

using nlohmann::json;

json shipped() {
  std::ifstream in(CarCatalog::defaultPath());
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

TEST(CarCatalog, TheShippedCarsLoadInGarageOrderThenTheChaseCars) {
  CarCatalog c = CarCatalog::load(CarCatalog::defaultPath());
  ASSERT_EQ(c.cars.size(), 6u);
  EXPECT_EQ(c.garageNames[0], "HATCHBACK");
  EXPECT_EQ(c.garageNames[3], "TRUCK");
  EXPECT_EQ(c.cars[CarCatalog::kChase].role, CarRole::Chase);
  EXPECT_EQ(c.cars[CarCatalog::kChaseDamage].role, CarRole::ChaseWithDamage);
  EXPECT_TRUE(c.cars[2].continuous) << "the buggy has the CVT";
  EXPECT_GT(c.cars[1].engine.maxBoost, 0) << "the muscle car has boost";
}

float colourDistance(const Color& a, const Color& b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// A chase car 100 m off is a few pixels: its paint is what it is known by. Each one's paint
// stands out from the road and the grass it drives on, from every car the player drives and
// from the other chase car. (The wrecker was painted almost the road's grey.)
TEST(CarCatalog, EachChaseCarsPaintStandsOutFromTheGroundAndFromEveryOtherCar) {
  constexpr float kApart = 0.25f;  // RGB distance, 0..1 channels
  const CarCatalog c = CarCatalog::load(CarCatalog::defaultPath());
  for (size_t i = 0; i < c.cars.size(); ++i) {
    if (c.cars[i].role == CarRole::Drivable) continue;
    SCOPED_TRACE(c.cars[i].name);
    EXPECT_GT(colourDistance(c.cars[i].paint, palette::kAsphalt), kApart) << "on the road";
    EXPECT_GT(colourDistance(c.cars[i].paint, palette::kGrass), kApart) << "on the grass";
    for (size_t j = 0; j < c.cars.size(); ++j) {
      if (j == i) continue;
      EXPECT_GT(colourDistance(c.cars[i].paint, c.cars[j].paint), kApart) << "beside " << c.cars[j].name;
    }
  }
}

// Each broken value stops the load with a message naming the file and the entry.
// Each car of the file, built as the game builds it, settles on its four wheels with its
// origin on the ground, where its mesh expects to stand: the suspension preload carries it.
TEST(CarCatalog, EveryShippedCarRestsOnItsWheelsAtItsModelHeight) {
  const CarCatalog c = CarCatalog::load(CarCatalog::defaultPath());
  for (const CarSpec& model : c.cars) {
    SCOPED_TRACE(model.name);
    test::ArcadeTestScene t;
    SceneObject& car = t.car([model](Scene& s) -> SceneObject& { return CarBuilder::build(s, model); }, {0, 0.05f, 0});
    t.steps(100);
    auto& v = test::ArcadeTestScene::controller(car);
    EXPECT_EQ(v.wheelsOnGround(), 4);
    EXPECT_NEAR(car.position().y, 0.0f, 0.03f);
    EXPECT_LT(v.speed(), 0.05f);
  }
}

TEST(CarCatalog, AWrongOrMissingValueIsNamed) {
  struct Case {
    std::function<void(json&)> edit;
    const char* message;
  };
  const Case cases[] = {
      {[](json& j) { j["cars"][2].erase("springRate"); }, "cars.json: cars[2].springRate: missing"},
      {[](json& j) { j["cars"][1]["mass"] = -5; }, "cars[1].mass: must be greater than 0"},
      {[](json& j) { j["cars"][0]["drive"] = "sideways"; }, "cars[0].drive: \"sideways\" is none of"},
      {[](json& j) { j["cars"][3]["torqueCurve"][1][0] = 100; }, "cars[3].torqueCurve[1]: rpm must rise"},
      {[](json& j) { j["cars"][0]["gearRatios"][1] = 1.0; }, "cars[0].gearRatios[1]: neutral must be 0"},
      {[](json& j) { j["cars"][0]["paint"] = "red"; }, "cars[0].paint: \"red\" is not a colour"},
      {[](json& j) { j["cars"][4]["role"] = "drivable"; }, "cars[4].role: the fifth car must be \"chase\""},
      {[](json& j) { j["cars"].erase(5); }, "cars: expected 6 cars"},
      {[](json& j) { j["cars"][1]["bodySize"] = {1, 0, 2}; }, "cars[1].bodySize: every side"},
      {[](json& j) { j["cars"][2].erase("offRoadGrip"); }, "cars[2].offRoadGrip: missing"},
      {[](json& j) { j["cars"][0]["offRoadGrip"] = 1.5; }, "cars[0].offRoadGrip: must be between 0 and 1"},
      {[](json& j) { j["cars"][3]["offRoadGrip"] = -0.1; }, "cars[3].offRoadGrip: must be between 0 and 1"},
      {[](json& j) { j["cars"][4]["offRoadGrip"] = "knobbly"; }, "cars[4].offRoadGrip: expected a number"},
  };
  for (const Case& c : cases) {
    json j = shipped();
    c.edit(j);
    try {
      CarCatalog::parse(j.dump(), "cars.json");
      ADD_FAILURE() << c.message << ": loaded";
    } catch (const CarCatalogError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(CarCatalog::parse("{", "cars.json"), CarCatalogError);
}

// The game does not start on a broken car file: status 2, naming the entry.
TEST(CarCatalog, ABrokenCarFileStopsTheStartUpWithStatusTwo) {
  const auto path = std::filesystem::temp_directory_path() / "g51-broken-cars.json";
  json j = shipped();
  j["cars"][2]["damping"] = "soft";
  std::ofstream(path) << j.dump();
  ::setenv("GARAGE51_CARS", path.c_str(), 1);
  CommandLine cl;
  cl.prefsPath = ":memory:";
  try {
    createRuntime(cl);
    ADD_FAILURE() << "started";
  } catch (const AppSetupError& e) {
    EXPECT_EQ(e.exitStatus, 2);
    EXPECT_NE(e.message.find("cars[2].damping: expected a number"), std::string::npos) << e.message;
  }
  ::unsetenv("GARAGE51_CARS");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace g51
