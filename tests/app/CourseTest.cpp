/*
 * Tests reading a course from JSON, the terrain height lookup, the fence and the errors raised for
 * broken entries. Many tests start from smallCourse(), change one thing in the JSON tree or its
 * text and pass the result to Course::parse, so a failure points at that change. Two tests go
 * through Course::load instead, one with a path that does not exist and one with the shipped
 * course. Each builds its own data, so they can run in any order.
 */
#include "app/scenes/Course.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

namespace g51 {
namespace {

using nlohmann::json;

// The smallest course the loader accepts: a 2x2-cell grid, a square road, one ramp,
// stars 1..51 plus three bonus stars, 70 checkpoints.
json smallCourse() {
  json c;
  c["name"] = "test";
  // Two cells of 100 m from -100 put the grid's edges at -100 and 100 on both axes. Each inner
  // list is a row along x, and rows follow z, so a corner's height is its x index plus 3 times its
  // z index: a sloping plane whose heights are easy to work out by hand.
  c["terrain"] = {{"origin", {-100, -100}}, {"cellSize", 100}, {"cellsX", 2}, {"cellsZ", 2},
                  {"heights", {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}}};
  c["road"] = {{"width", 12}, {"points", {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}}};
  // The json type reads a braced list of pairs that start with a text as an object, and other
  // lists as arrays. The outer brace here is the array that holds the one ramp.
  c["ramps"] = {{{"position", {0, 0, -50}}, {"yaw", 90}, {"width", 6}, {"length", 10}, {"height", 2}}};
  json stars = json::array();
  // Star i sits at index i - 1, so stars[6] carries "7". The error table edits stars by index and
  // relies on this order.
  for (int i = 1; i <= 51; ++i) stars.push_back({{"carnum", std::to_string(i)}, {"position", {i - 60, 1, -50}}});
  // These take indexes 51 to 53. All three lie outside 1..51, and three is the fewest bonus stars
  // the loader accepts, so removing one is already an error.
  for (const char* b : {"0", "52", "-3"}) stars.push_back({{"carnum", b}, {"position", {0, 5, 0}}});
  c["stars"] = stars;
  json cps = json::array();
  // x runs from -35 to 34 in steps of 1 m, so an entry's position tells its index.
  for (int i = 0; i < 70; ++i) cps.push_back({{"position", {i - 35, 0, 50}}, {"yaw", -90}, {"width", 14}});
  c["checkpoints"] = cps;
  // The direction has length 2 on purpose: a loader that left it unnormalised would show up in
  // ReadsAValidCourse.
  c["spawn"] = {{"position", {-60, 1, -50}}, {"direction", {2, 0, 0}}};
  json cars = json::array();
  // The spots land at x = -12, -4, 4 and 12.
  for (int i = 0; i < 4; ++i) cars.push_back({{"position", {i * 8 - 12, 0, -2}}, {"yaw", 30}});
  c["garage"] = {{"position", {0, 0, 0}}, {"yaw", 0}, {"size", {36, 6, 20}}, {"cars", cars}};
  c["scenery"] = {{{"kind", "tree"}, {"position", {80, 0, 80}}, {"yaw", 10}, {"scale", 1.2}},
                  {{"kind", "rock"}, {"position", {-80, 0, 80}}, {"yaw", 0}, {"scale", 0.7}}};
  return c;
}

TEST(Course, ReadsAValidCourse) {
  Course c = Course::parse(smallCourse().dump(), "small.json");
  EXPECT_TRUE(c.bounds.fence.empty()) << "no fence: the terrain's edge bounds the course";
  // The terrain ends at 100, so 99 is inside and 101, two lines below by one axis only, is
  // outside.
  EXPECT_TRUE(c.inBounds(99, 99));
  EXPECT_FALSE(c.inBounds(101, 0));
  EXPECT_EQ(c.lowestGround(), 0.0f);
  EXPECT_EQ(c.name, "test");
  // Two cells per side have three corners per side, and the rows are stored in one flat list of 3
  // * 3.
  EXPECT_EQ(c.terrain.heights.size(), 9u);
  EXPECT_EQ(c.road.points.size(), 4u);
  ASSERT_EQ(c.stars.size(), 54u);
  EXPECT_EQ(c.stars[6].carnum, "7");
  EXPECT_TRUE(c.stars[6].numbered());
  // A bonus star's number is still parsed, sign included; numbered() is what tells it from the 51.
  EXPECT_EQ(c.stars[53].number, -3);
  EXPECT_FALSE(c.stars[53].numbered());
  EXPECT_EQ(c.checkpoints.size(), 70u);
  // The last entry, 69 - 35 = 34, shows that the list keeps the file's order to its end.
  EXPECT_FLOAT_EQ(c.checkpoints[69].position.x, 34.0f);
  EXPECT_FLOAT_EQ(c.spawnDirection.x, 1.0f);  // normalised
  EXPECT_FLOAT_EQ(c.garage.cars[3].position.x, 12.0f);
  ASSERT_EQ(c.scenery.size(), 2u);
  EXPECT_EQ(c.scenery[1].kind, "rock");
  EXPECT_FLOAT_EQ(c.scenery[0].scale, 1.2f);
}

TEST(Course, SceneryIsOptional) {
  json j = smallCourse();
  j.erase("scenery");
  EXPECT_TRUE(Course::parse(j.dump(), "small.json").scenery.empty());
}

// On a plane both ways of splitting a cell into triangles give the same height, so this test
// checks interpolation and clamping alone. At (50, 0) the x index is 1.5 and the z index 1, which
// gives 1.5 + 3 = 4.5.
TEST(Course, TerrainHeightIsLinearOnAPlaneAndClampedAtTheEdge) {
  Course c = Course::parse(smallCourse().dump(), "small.json");
  EXPECT_FLOAT_EQ(c.terrain.heightAt(-100, -100), 0.0f);
  EXPECT_FLOAT_EQ(c.terrain.heightAt(0, 0), 4.0f);
  EXPECT_FLOAT_EQ(c.terrain.heightAt(50, 0), 4.5f);   // halfway along x
  EXPECT_FLOAT_EQ(c.terrain.heightAt(0, 50), 5.5f);   // halfway along z
  EXPECT_FLOAT_EQ(c.terrain.heightAt(100, 100), 8.0f);
  // x clamps to 100 and z to -100, the last corner of the first row, whose height is 2.
  EXPECT_FLOAT_EQ(c.terrain.heightAt(900, -900), 2.0f);  // outside: the nearest edge point
  // The edge itself counts as terrain.
  EXPECT_TRUE(c.terrain.contains(100, -100));
  EXPECT_FALSE(c.terrain.contains(100.5f, 0));
}

// The cells split along alternating diagonals, as the terrain mesh and the physics height
// field do: a corner raised in each of two neighbouring cells shows which diagonal is used.
TEST(Course, TerrainHeightFollowsTheCellTriangles) {
  json j = smallCourse();
  // Only corners (0, 0) and (2, 0) are raised, to 3. The point (-50, -75) lies half a cell along x
  // and a quarter along z. Its triangle has corners (0, 0), (1, 0) and (1, 1), where the raised
  // corner weighs 1 - 0.5, giving 1.5. Split the other way, that corner would weigh 1 - 0.5 -
  // 0.25, giving 0.75.
  j["terrain"]["heights"] = {{3, 0, 3}, {0, 0, 0}, {0, 0, 0}};
  Course c = Course::parse(j.dump(), "small.json");
  // Cell (0, 0), split from (0, 0) to (1, 1); the other split would give 0.75.
  EXPECT_FLOAT_EQ(c.terrain.heightAt(-50, -75), 1.5f);
  // Cell (1, 0), split from (2, 0) to (1, 1); the other split would give 0.75.
  EXPECT_FLOAT_EQ(c.terrain.heightAt(50, -75), 1.5f);
  // Nearer (1, 1) in the same cell: still on a triangle with the raised corner; the
  // other split would put this point on a flat triangle at 0.
  EXPECT_FLOAT_EQ(c.terrain.heightAt(25, -50), 0.75f);
}

// One row of the error table: breakIt makes a single edit to an otherwise valid course, so the
// message found must come from that edit.
struct BadCase {
  const char* what;
  std::function<void(json&)> breakIt;
  const char* message;  ///< must appear in the error
};

// Holds no state; it exists to hand a BadCase to the parameterised test.
class CourseErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CourseErrors, NameTheEntry) {
  json c = smallCourse();
  GetParam().breakIt(c);
  try {
    // Going through dump() sends the edited tree down the same path as text read from a file.
    Course::parse(c.dump(), "small.json");
    FAIL() << "accepted a course with " << GetParam().what;
  } catch (const CourseError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    // rfind with position 0 can match only at the start, so a result of 0 means that the message
    // begins with the source name.
    EXPECT_EQ(std::string(e.what()).rfind("small.json: ", 0), 0u) << e.what();
  }
}

// Indexes follow smallCourse(): erasing stars[22] removes "23", and giving stars[8] the number "3"
// clashes with stars[2]. The loops in the "too many" cases run while the size is at most the
// limit, so they stop at one entry over it, such as 65 ramps for 64. Extra stars count up from 100
// to avoid repeating a number, which would be an error of its own. Test names are built from the
// index because GoogleTest does not accept spaces in them.
INSTANTIATE_TEST_SUITE_P(
    Table, CourseErrors,
    ::testing::Values(
        BadCase{"no terrain", [](json& c) { c.erase("terrain"); }, "terrain: missing"},
        BadCase{"a short height row", [](json& c) { c["terrain"]["heights"][1] = {1, 2}; },
                "terrain.heights[1]: expected an array of 3 heights"},
        BadCase{"a missing height row", [](json& c) { c["terrain"]["heights"].erase(2); },
                "terrain.heights: expected 3 rows"},
        BadCase{"a text height", [](json& c) { c["terrain"]["heights"][2][1] = "x"; },
                "terrain.heights[2][1]: expected a number"},
        BadCase{"a zero cell size", [](json& c) { c["terrain"]["cellSize"] = 0; },
                "terrain.cellSize: must be greater than 0"},
        BadCase{"a fractional cell count", [](json& c) { c["terrain"]["cellsX"] = 2.5; },
                "terrain.cellsX: expected a whole number"},
        BadCase{"a road of three points", [](json& c) { c["road"]["points"].erase(3); },
                "road.points: a closed loop needs at least 4 points"},
        BadCase{"a road point of two numbers", [](json& c) { c["road"]["points"][2] = {1, 2}; },
                "road.points[2]: expected an array of 3 numbers"},
        BadCase{"a road point off the terrain", [](json& c) { c["road"]["points"][1] = {150, 0, 0}; },
                "road.points[1]: (150, 0) lies outside the terrain"},
        BadCase{"no ramps", [](json& c) { c["ramps"] = json::array(); }, "ramps: the course needs at least one ramp"},
        BadCase{"a flat ramp", [](json& c) { c["ramps"][0]["height"] = -1; },
                "ramps[0].height: must be greater than 0"},
        BadCase{"a star with a word for its number", [](json& c) { c["stars"][6]["carnum"] = "seven"; },
                "stars[6].carnum: \"seven\" is not a plain decimal integer"},
        BadCase{"a star number with a leading zero", [](json& c) { c["stars"][6]["carnum"] = "07"; },
                "stars[6].carnum: \"07\" is not a plain decimal integer"},
        BadCase{"a star number that is a number, not a text", [](json& c) { c["stars"][6]["carnum"] = 7; },
                "stars[6].carnum: expected a text"},
        BadCase{"two stars with one number", [](json& c) { c["stars"][8]["carnum"] = "3"; },
                "stars[8].carnum: \"3\" is already used by stars[2]"},
        BadCase{"a numbered star missing",
                [](json& c) { c["stars"].erase(c["stars"].begin() + 22); }, "numbered star \"23\" is missing"},
        BadCase{"only two bonus stars", [](json& c) { c["stars"].erase(c["stars"].end() - 1); },
                "at least 3 bonus stars numbered outside 1..51, found 2"},
        BadCase{"a star without a position", [](json& c) { c["stars"][40].erase("position"); },
                "stars[40].position: missing"},
        BadCase{"69 checkpoints", [](json& c) { c["checkpoints"].erase(69); },
                "checkpoints: expected 70 entries in course order, found 69"},
        BadCase{"a checkpoint without yaw", [](json& c) { c["checkpoints"][12].erase("yaw"); },
                "checkpoints[12].yaw: missing"},
        BadCase{"a zero spawn direction", [](json& c) { c["spawn"]["direction"] = {0, 0, 0}; },
                "spawn.direction: must not be zero"},
        BadCase{"three showcase spots", [](json& c) { c["garage"]["cars"].erase(0); },
                "garage.cars: expected 4 showcase spots, found 3"},
        BadCase{"a showcase spot without yaw", [](json& c) { c["garage"]["cars"][2].erase("yaw"); },
                "garage.cars[2].yaw: missing"},
        BadCase{"a prop of an unknown kind", [](json& c) { c["scenery"][1]["kind"] = "house"; },
                "scenery[1].kind: \"house\" is neither \"tree\" nor \"rock\""},
        BadCase{"a prop of no size", [](json& c) { c["scenery"][0]["scale"] = 0; },
                "scenery[0].scale: must be greater than 0"},
        BadCase{"an infinite-looking number", [](json& c) { c["spawn"]["position"][1] = 1e30; },
                "spawn.position[1]: number out of range"},
        // Lists are bounded, so a file within the size limit cannot ask for unbounded work.
        BadCase{"too many props",
                [](json& c) { c["scenery"] = json::array(); for (size_t i = 0; i <= Course::kMaxScenery; ++i)
                  c["scenery"].push_back({{"kind", "tree"}, {"position", {0, 0, 0}}, {"yaw", 0}, {"scale", 1}}); },
                "scenery: at most 8192 entries, found 8193"},
        BadCase{"too many ramps",
                [](json& c) { while (c["ramps"].size() <= Course::kMaxRamps) c["ramps"].push_back(c["ramps"][0]); },
                "ramps: at most 64 entries, found 65"},
        BadCase{"too many stars",
                [](json& c) { for (int i = 100; c["stars"].size() <= Course::kMaxStars; ++i)
                  c["stars"].push_back({{"carnum", std::to_string(i)}, {"position", {0, 5, 0}}}); },
                "stars: at most 512 entries, found 513"},
        BadCase{"too many road points",
                [](json& c) { while (c["road"]["points"].size() <= Course::kMaxRoadPoints) c["road"]["points"].push_back({0, 0, 0}); },
                "road.points: at most 4096 entries, found 4097"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// 1e400 is beyond the largest double, about 1.8e308, so a json value cannot hold it and dump()
// could not write it. The number is therefore put into the text after dumping. This differs from
// the 1e30 row in the table, which fits a double and is refused by the loader's own range check.
TEST(Course, ANumberPastADoubleNamesItsEntry) {
  // The JSON reader's own overflow error once escaped the loader and ended the process.
  struct Case {
    // Must match dump()'s compact form, without spaces after colons or commas. The first match is
    // replaced: the road is the only entry with width 12, as the ramp has 6 and the checkpoints
    // 14.
    const char* from;
    const char* to;
    const char* message;
  } cases[] = {
      {"\"width\":12", "\"width\":1e400", "not valid JSON at road.width: "},
      {"\"scale\":0.7", "\"scale\":-1e999", "not valid JSON at scenery[1].scale: "},
      {"[0,1,2]", "[0,1e400,2]", "not valid JSON at terrain.heights[0][1]: "},
  };
  for (const Case& k : cases) {
    std::string text = smallCourse().dump();
    const size_t at = text.find(k.from);
    // Ends the test if the pattern is gone, since replace() would throw on npos.
    ASSERT_NE(at, std::string::npos) << k.from;
    text.replace(at, std::strlen(k.from), k.to);
    try {
      Course::parse(text, "small.json");
      ADD_FAILURE() << "accepted " << k.to;
    } catch (const CourseError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("small.json: ") + k.message), std::string::npos) << e.what();
    }
  }
}

TEST(Course, RejectsTextThatIsNotJson) {
  try {
    // The text breaks off inside an array, so the parser reaches the end with two brackets still
    // open.
    Course::parse("{\"terrain\": [1, 2", "broken.json");
    FAIL() << "accepted broken JSON";
  } catch (const CourseError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.json: not valid JSON"), std::string::npos) << e.what();
  }
}

TEST(Course, AMissingFileNamesThePath) {
  try {
    Course::load("/nonexistent/course.json");
    FAIL() << "loaded a file that does not exist";
  } catch (const CourseError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/course.json: cannot open"), std::string::npos);
  }
}

// The shipped course, as tools/make_course.py wrote it.
TEST(Course, TheShippedCourseLoads) {
  Course c = Course::load(Course::defaultPath());
  int numbered = 0;
  // Collects each carnum once; the set matching the star count below proves that no two stars
  // share one.
  std::set<std::string> keys;
  for (const auto& s : c.stars) {
    // A bool adds 0 or 1, so this counts the stars in 1..51.
    numbered += s.numbered();
    keys.insert(s.carnum);
    EXPECT_TRUE(c.terrain.contains(s.position.x, s.position.z));
  }
  EXPECT_EQ(numbered, 51);
  EXPECT_GE(c.stars.size() - 51, 3u);
  EXPECT_EQ(keys.size(), c.stars.size());
  EXPECT_EQ(c.checkpoints.size(), 70u);
  // The road lies on the ground: every control point within a few centimetres of it.
  for (size_t i = 0; i < c.road.points.size(); ++i) {
    const Vec3& p = c.road.points[i];
    EXPECT_NEAR(c.terrain.heightAt(p.x, p.z), p.y, 0.01f) << "road.points[" << i << "]";
  }
  // Checkpoints follow the road lap after lap, one about every 150 m of road: far enough
  // apart that a gate's 6 seconds are earned, near enough that the next one is in reach.
  for (size_t i = 1; i < c.checkpoints.size(); ++i) {
    // This is the straight line between gates, which is shorter than the road where it bends, so
    // the limits leave room on both sides of 150 m.
    float gap = (c.checkpoints[i].position - c.checkpoints[i - 1].position).length();
    EXPECT_GT(gap, 60.0f) << i;
    EXPECT_LT(gap, 200.0f) << i;
  }
  EXPECT_LT((c.checkpoints[0].position - c.spawnPosition).length(), 60.0f) << "the first gate is near the start";
  // The fence closes the playable area round everything a car drives to.
  ASSERT_GE(c.bounds.fence.size(), 3u);
  for (const Vec3& p : c.road.points) EXPECT_TRUE(c.inBounds(p.x, p.z)) << p.x << ", " << p.z;
  for (const auto& s : c.stars) EXPECT_TRUE(c.inBounds(s.position.x, s.position.z)) << s.carnum;
  for (const auto& g : c.checkpoints) EXPECT_TRUE(c.inBounds(g.position.x, g.position.z));
  for (const auto& r : c.ramps) EXPECT_TRUE(c.inBounds(r.position.x, r.position.z));
  // One metre in from the corner is still on the terrain, so a false result can come only from the
  // fence.
  EXPECT_FALSE(c.inBounds(c.terrain.originX + 1, c.terrain.originZ + 1)) << "the terrain's corner lies beyond the fence";
}

TEST(Course, TheFenceIsReadAndCheckedWhenThere) {
  struct Case {
    const char* bounds;
    const char* error;  // part of the message, or empty when it loads
  };
  // In order: a valid square, too few points, a text coordinate, a point off the terrain, a
  // well-formed fence that leaves course entries outside, such as the road point at (-50, -50),
  // and a value of the wrong type.
  for (Case c : {Case{R"({"fence": [[-70, -70], [70, -70], [70, 70], [-70, 70]]})", ""},
                 Case{R"({"fence": [[-70, -70], [70, -70]]})", "bounds.fence: a closed fence needs at least 3"},
                 Case{R"({"fence": [[-70, -70], [70, "x"], [70, 70]]})", "bounds.fence[1][1]: expected a number"},
                 Case{R"({"fence": [[-70, -70], [5000, -70], [70, 70]]})", "bounds.fence[1]: "},
                 Case{R"({"fence": [[20, 20], [40, 20], [40, 40]]})", "lies outside the fence"},
                 Case{R"([])", "bounds: expected an object"}}) {
    json course = smallCourse();
    course["bounds"] = json::parse(c.bounds);
    const std::string text = course.dump();
    // An empty error text marks the case that must load.
    if (!*c.error) {
      Course loaded = Course::parse(text, "t.json");
      EXPECT_TRUE(loaded.inBounds(0, 0));
      // x = 80 is within the terrain's 100 but past the fence at 70, so this shows that the fence
      // takes over from the terrain's edge.
      EXPECT_FALSE(loaded.inBounds(80, 0));
      continue;
    }
    try {
      Course::parse(text, "t.json");
      ADD_FAILURE() << c.bounds << " loaded";
    } catch (const CourseError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace g51
