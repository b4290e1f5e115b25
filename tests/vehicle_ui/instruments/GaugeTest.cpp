// The dial generator: which marks and labels it makes, their names, order, placement and turn.
#include "vehicle_ui/instruments/Gauge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/vehicle_ui/instruments/KitTestVehicle.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

using kit_test::zRotation;

// Builds dials from small template graphics and checks the generated objects by name, child order,
// position and turn. The fixture prepares a 200 by 200 gauge with default settings but generates
// nothing; a test changes the gauge's fields and calls Regenerate(), and a change takes effect
// only with that call. The helpers then look into the container that Regenerate() made, so they
// have to run after it. Angles count from the bottom of the dial, with 90 on the left and 180 at
// the top, which is why positions subtract the sine from x and the cosine from y.
constexpr float kPi = 3.14159265f;

// Template pointers are kept beside the gauge's own fields, so a test can take a template away
// from the gauge and hand it back later.
struct GaugeFixture : ::testing::Test {
  test::TestRuntime rt;
  SceneObject* gaugeObject = nullptr;
  Gauge* gauge = nullptr;
  SceneObject* needle = nullptr;
  Image* mainMark = nullptr;
  Image* secondaryMark = nullptr;
  Image* redMark = nullptr;
  Text* label = nullptr;

  // Makes one mark graphic under the given holder. The widths differ between templates and should
  // survive copying, while the height of 30 is a value that the gauge must replace with its own
  // mark length.
  Image& markTemplate(SceneObject& holder, const std::string& name, float width) {
    SceneObject& o = rt.scene().createObject(name, &holder);
    o.addComponent<RectTransform>().place({0.5f, 0.0f}, {0, 0}, {width, 30});
    return o.addComponent<Image>();
  }
  void SetUp() override {
    Scene& s = rt.scene();
    SceneObject& canvas = kit_test::makeCanvas(s);
    gaugeObject = &s.createObject("Speedometer", &canvas);
    // The gauge's lower-left corner is at canvas position (100, 100). It is deliberately not the
    // canvas origin, so a mark placed relative to the canvas instead of the gauge would show up as
    // shifted.
    gaugeObject->addComponent<RectTransform>().place({0, 0}, {100, 100}, {200, 200});
    gauge = &gaugeObject->addComponent<Gauge>();
    // A child that the generator did not make. It shows that the container is put before existing
    // children and that clearing leaves them alone.
    needle = &s.createObject("speedNeedle", gaugeObject);
    needle->addComponent<RectTransform>();
    // Templates live under an inactive holder: hidden themselves, yet their copies come out active.
    SceneObject& holder = s.createObject("GaugeTemplates", &canvas);
    holder.setActive(false);
    mainMark = &markTemplate(holder, "MainMark", 3);
    secondaryMark = &markTemplate(holder, "SecondaryMark", 2);
    redMark = &markTemplate(holder, "RedMark", 2);
    // Gives the red marks a colour of their own, so a test can tell that they were copied from
    // this template and not from one of the others.
    redMark->color = Color::hex("#FF0000");
    SceneObject& lo = s.createObject("MarkText", &holder);
    lo.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {40, 20});
    label = &lo.addComponent<Text>();
    gauge->mainMark = mainMark;
    gauge->secondaryMark = secondaryMark;
    gauge->redZoneMark = redMark;
    gauge->markText = label;
  }
  // Null before the first Regenerate() and again after ClearGeneratedObjects().
  SceneObject* container() const { return gaugeObject->findChild(Gauge::kContainerName); }
  // Returns the names in child order, which is also the drawing order. Without a container the
  // list is empty, so an empty list alone does not say whether a container exists.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    if (SceneObject* c = container())
      for (auto* ch : c->children()) out.push_back(ch->name());
    return out;
  }
  // rfind with position 0 can match only at the very start, which makes it a plain test for the
  // prefix.
  std::vector<std::string> namesStarting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& n : names())
      if (n.rfind(prefix, 0) == 0) out.push_back(n);
    return out;
  }
  // A wrong or missing name throws and so fails the test with that name, instead of passing a null
  // pointer on to the checks.
  SceneObject& generated(const std::string& name) const {
    SceneObject* o = container() ? container()->findChild(name) : nullptr;
    if (!o) throw std::runtime_error("no generated object " + name);
    return *o;
  }
  /// Where a generated object's pivot sits, measured from the gauge's lower-left corner.
  Vec2 placed(const SceneObject& o) const {
    // The local origin of a RectTransform is its pivot, so transforming (0, 0) gives the pivot in
    // canvas coordinates. Subtracting corner 0, the lower left, makes the result independent of
    // where the gauge lies.
    Vec2 p = o.getComponent<RectTransform>()->localToCanvas().apply({0, 0});
    Vec2 corner = gaugeObject->getComponent<RectTransform>()->canvasCorners()[0];
    return {p.x - corner.x, p.y - corner.y};
  }
  /// The dial value a mark's turn stands for, with the default 45..315 over 0..200.
  static float valueOfTurn(const SceneObject& o) {
    // Marks turn by the negative of their dial angle. Adding 360 before the modulo brings the
    // result into 0 to 360, and the next line inverts the scale: 139.5 degrees gives 200 x 94.5 /
    // 270 = 70.
    float angle = std::fmod(-zRotation(o) + 360.0f, 360.0f);
    return 200 * (angle - 45) / 270;
  }
};

TEST_F(GaugeFixture, DefaultsMakeElevenMainMarksTenSecondaryMarksAndElevenLabels) {
  gauge->Regenerate();
  ASSERT_NE(container(), nullptr);
  std::vector<std::string> expected;
  // 200 in steps of 20 gives 11 main marks, numbered from 0. The last one has no interval after it
  // and hence no secondary mark. Indices are padded to two digits, and main mark names carry one
  // decimal while label names carry none.
  for (int j = 0; j <= 10; ++j) {
    std::string jj = (j < 10 ? "0" : "") + std::to_string(j);
    expected.push_back("_Gauge MM " + jj + " " + std::to_string(20 * j) + ".0");
    if (j < 10) expected.push_back("_Gauge SM " + jj + "-1");
    expected.push_back("_Gauge LB " + jj + " " + std::to_string(20 * j));
  }
  EXPECT_EQ(names(), expected) << "main mark, its secondary marks, its label, in that order";

  for (int j = 0; j <= 10; ++j) {
    std::string jj = (j < 10 ? "0" : "") + std::to_string(j);
    SceneObject& mm = generated("_Gauge MM " + jj + " " + std::to_string(20 * j) + ".0");
    // Ten intervals share the 270 degrees between 45 and 315, so each takes 27.
    float angle = 45 + 27.0f * j;
    EXPECT_NEAR(std::fmod(-zRotation(mm) + 360, 360), angle, 1e-3) << jj;
    float s = std::sin(angle * kPi / 180), c = std::cos(angle * kPi / 180);
    Vec2 p = placed(mm);
    // The radius is 100 and the margin of -1 adds one unit. Mark 0 at 45 degrees therefore sits at
    // 100 - 101 x 0.7071 = 28.58 on both axes.
    EXPECT_NEAR(p.x, 100 - 101 * s, 1e-3) << "margin -1 puts the mark just outside the ellipse";
    EXPECT_NEAR(p.y, 100 - 101 * c, 1e-3);
    EXPECT_NEAR(mm.getComponent<RectTransform>()->rect().height, 8, 1e-4);
    EXPECT_NEAR(mm.getComponent<RectTransform>()->rect().width, 3, 1e-4) << "keeps the template's width";
    EXPECT_TRUE(mm.activeInHierarchy());
    EXPECT_EQ(generated("_Gauge LB " + jj + " " + std::to_string(20 * j)).getComponent<Text>()->text,
              std::to_string(20 * j));
  }
  EXPECT_NEAR(valueOfTurn(generated("_Gauge SM 03-1")), 70, 1e-3);
  EXPECT_NEAR(valueOfTurn(generated("_Gauge SM 09-1")), 190, 1e-3);
}

TEST_F(GaugeFixture, TheContainerCoversTheGaugeAndSitsBehindItsOtherChildren) {
  gauge->Regenerate();
  SceneObject* c = container();
  ASSERT_NE(c, nullptr);
  // Earlier children are drawn first, so being the first child keeps the dial behind the needle.
  EXPECT_EQ(gaugeObject->children().front(), c);
  EXPECT_EQ(gaugeObject->children().back(), needle);
  auto corners = c->getComponent<RectTransform>()->canvasCorners();
  EXPECT_NEAR(corners[0].x, 100, 1e-4);
  EXPECT_NEAR(corners[0].y, 100, 1e-4);
  EXPECT_NEAR(corners[2].x, 300, 1e-4);
  EXPECT_NEAR(corners[2].y, 300, 1e-4);
  EXPECT_EQ(c->getComponent<RectTransform>()->pivot.x, 0);
}

TEST_F(GaugeFixture, RedZoneFillsTheGapsBetweenMainMarksAndPushesSecondaryMarksOut) {
  gauge->drawRedZone = true;
  gauge->Regenerate();
  auto red = namesStarting("_Gauge RZ ");
  // Nine red marks lie between two main marks, and the zone covers the two intervals from 160 to
  // 200. The values of the main marks themselves are left out.
  ASSERT_EQ(red.size(), 18u);
  auto all = names();
  for (size_t i = 0; i < red.size(); ++i) EXPECT_EQ(all[i], red[i]) << "red marks are drawn first";
  for (int i = 0; i < 18; ++i) {
    // Turns the running number into main mark and position: i = 10 gives main 9 and k = 2, the
    // mark named "09 02" at 9 x 20 + 4 = 184.
    int main = 8 + i / 9, k = 1 + i % 9;
    std::string name = "_Gauge RZ 0" + std::to_string(main) + " 0" + std::to_string(k);
    EXPECT_EQ(red[i], name);
    float value = main * 20 + 2 * k;  // 162..178 and 182..198 in steps of 2
    EXPECT_NEAR(valueOfTurn(generated(name)), value, 1e-2) << name;
    EXPECT_EQ(generated(name).getComponent<Image>()->color, Color::hex("#FF0000"));
  }
  auto secondary = namesStarting("_Gauge SM ");
  // The secondary marks at 170 and 190 are missing, because red marks take their place. The last
  // one kept is 07-1 at 150. Main marks and labels are not affected and continue up to 200.
  EXPECT_EQ(secondary, (std::vector<std::string>{"_Gauge SM 00-1", "_Gauge SM 01-1", "_Gauge SM 02-1",
                                                 "_Gauge SM 03-1", "_Gauge SM 04-1", "_Gauge SM 05-1",
                                                 "_Gauge SM 06-1", "_Gauge SM 07-1"}));
  for (const char* kept : {"_Gauge MM 08 160.0", "_Gauge MM 09 180.0", "_Gauge MM 10 200.0", "_Gauge LB 08 160",
                           "_Gauge LB 10 200"})
    EXPECT_NO_THROW(generated(kept)) << kept;
}

TEST_F(GaugeFixture, ARedZoneWithoutItsTemplateStillKeepsSecondaryMarksOut) {
  gauge->drawRedZone = true;
  gauge->redZoneMark = nullptr;
  gauge->Regenerate();
  EXPECT_TRUE(namesStarting("_Gauge RZ ").empty());
  // The drawRedZone flag alone keeps out the two secondary marks in the zone; whether there is a
  // template to draw red marks with does not matter.
  EXPECT_EQ(namesStarting("_Gauge SM ").size(), 8u);
}

TEST_F(GaugeFixture, RedZoneBoundsCountWithinTheTolerance) {
  // Bounds exactly on red mark values keep both ends; a bound past the tolerance drops the mark.
  gauge->drawRedZone = true;
  // Both bounds fall exactly on a mark, and rounding in the computed values must not lose either
  // end: 162 to 178 in steps of 2 makes nine. Moving the start by 0.0002 is already more than the
  // tolerance allows, and the mark at 162 goes.
  gauge->redZoneStart = 162;
  gauge->redZoneEnd = 178;
  gauge->Regenerate();
  EXPECT_EQ(namesStarting("_Gauge RZ ").size(), 9u);
  gauge->redZoneStart = 162.0002f;
  gauge->Regenerate();
  EXPECT_EQ(namesStarting("_Gauge RZ ").size(), 8u);
}

TEST_F(GaugeFixture, ARangeThatIsNotAWholeNumberOfIntervalsStillReachesTheEndAngle) {
  gauge->fullRange = 210;
  gauge->Regenerate();
  auto main = namesStarting("_Gauge MM ");
  // 210 / 20 is 10.5 intervals, truncated to 10 for the main marks, plus the one at 0. The angle
  // per interval still uses 10.5: 270 / 10.5 = 25.71 degrees. Main mark 10 is then at 302.14, and
  // half an interval further the secondary mark lands on 315.
  ASSERT_EQ(main.size(), 11u);
  EXPECT_EQ(main.back(), "_Gauge MM 10 200.0");
  SceneObject& last = generated("_Gauge SM 10-1");  // value 205, at the end angle 315
  EXPECT_NEAR(std::fmod(-zRotation(last) + 360, 360), 315, 1e-2);
  EXPECT_EQ(namesStarting("_Gauge SM ").size(), 11u);
}

TEST_F(GaugeFixture, LabelsDivideAndRoundHalvesToEven) {
  gauge->fullRange = 3000;
  gauge->mainIntervals = 500;
  gauge->labelValueDivisor = 1000;
  gauge->Regenerate();
  // The divided values are 0, 0.5, 1, 1.5, 2, 2.5 and 3. Halves go to the even neighbour, so 0.5
  // becomes 0, 1.5 becomes 2 and 2.5 becomes 2, and repeated labels are accepted. The names of the
  // main marks keep the undivided value.
  EXPECT_EQ(namesStarting("_Gauge LB "),
            (std::vector<std::string>{"_Gauge LB 00 0", "_Gauge LB 01 0", "_Gauge LB 02 1", "_Gauge LB 03 2",
                                      "_Gauge LB 04 2", "_Gauge LB 05 2", "_Gauge LB 06 3"}));
  EXPECT_EQ(namesStarting("_Gauge MM ")[1], "_Gauge MM 01 500.0");
}

TEST_F(GaugeFixture, LabelsFaceTheRimFromInsideOnWholeUnits) {
  gauge->startAngle = 0;
  gauge->endAngle = 180;
  gauge->fullRange = 2;
  gauge->mainIntervals = 1;
  gauge->Regenerate();
  struct Case { const char* name; Vec2 pivot, at; };
  // The label margin of 10 puts each anchor point 90 units from the centre at (100, 100). The
  // pivot is the side of the text that faces the rim, so longer text grows towards the centre and
  // does not run over the marks.
  const Case cases[] = {{"_Gauge LB 00 0", {0.5f, 0}, {100, 10}},   // bottom centre at angle 0
                        {"_Gauge LB 01 1", {0, 0.5f}, {10, 100}},   // left middle at 90
                        {"_Gauge LB 02 2", {0.5f, 1}, {100, 190}}}; // top centre at 180
  for (const Case& c : cases) {
    SceneObject& o = generated(c.name);
    auto* rt = o.getComponent<RectTransform>();
    EXPECT_NEAR(rt->pivot.x, c.pivot.x, 1e-5) << c.name;
    EXPECT_NEAR(rt->pivot.y, c.pivot.y, 1e-5) << c.name;
    EXPECT_NEAR(placed(o).x, c.at.x, 1e-3) << c.name;
    EXPECT_NEAR(placed(o).y, c.at.y, 1e-3) << c.name;
    EXPECT_NEAR(zRotation(o), 0, 1e-4) << "labels stay upright";
  }
}

TEST_F(GaugeFixture, LabelPositionsRoundHalvesToTheEvenUnit) {
  struct Case { float width, x; };
  // 100.5 must become 100 and 101.5 must become 102. Both cases are needed: rounding halves up
  // would pass the second and give 101 for the first, while truncating would pass the first and
  // give 101 for the second.
  for (Case c : {Case{201, 100}, Case{203, 102}}) {  // centres at 100.5 and 101.5
    gaugeObject->getComponent<RectTransform>()->sizeDelta = {c.width, 200};
    gauge->startAngle = 0;
    gauge->Regenerate();
    EXPECT_NEAR(placed(generated("_Gauge LB 00 0")).x, c.x, 1e-3) << c.width;
  }
}

TEST_F(GaugeFixture, AnEllipticalDialUsesEachRadiusOnItsOwnAxis) {
  gaugeObject->getComponent<RectTransform>()->sizeDelta = {300, 200};
  gauge->originX = 0.4f;
  gauge->radiusY = 0.25f;
  gauge->startAngle = 90;
  gauge->endAngle = 180;
  // A range of a single interval leaves two main marks, one at 90 degrees and one at 180. Each
  // depends on one radius only, so a mix-up of the axes cannot cancel out.
  gauge->fullRange = 20;
  gauge->Regenerate();
  // Centre (120, 100); radii 150 and 50; margin -1.
  EXPECT_NEAR(placed(generated("_Gauge MM 00 0.0")).x, 120 - 151, 1e-3);
  EXPECT_NEAR(placed(generated("_Gauge MM 00 0.0")).y, 100, 1e-3);
  EXPECT_NEAR(placed(generated("_Gauge MM 01 20.0")).x, 120, 1e-3);
  EXPECT_NEAR(placed(generated("_Gauge MM 01 20.0")).y, 100 + 51, 1e-3);
  EXPECT_NEAR(placed(generated("_Gauge LB 01 20")).y, 100 + 40, 1e-3) << "labelMargin 10 inward";
}

TEST_F(GaugeFixture, SeveralSecondaryMarksPerIntervalAreNumberedFromOne) {
  gauge->fullRange = 40;
  // Three marks divide an interval into four equal parts, not three, so that none of them falls on
  // a main mark. With 135 degrees per interval they are 33.75 apart.
  gauge->secondaryMarksPerInterval = 3;
  gauge->Regenerate();
  EXPECT_EQ(namesStarting("_Gauge SM "), (std::vector<std::string>{"_Gauge SM 00-1", "_Gauge SM 00-2",
                                                                   "_Gauge SM 00-3", "_Gauge SM 01-1",
                                                                   "_Gauge SM 01-2", "_Gauge SM 01-3"}));
  // Main marks 135 degrees apart: the second of three marks after main mark 1 is half way on.
  EXPECT_NEAR(std::fmod(-zRotation(generated("_Gauge SM 01-2")) + 360, 360), 45 + 135 + 67.5f, 1e-3);
}

TEST_F(GaugeFixture, ADialDrawnTheOtherWayRoundKeepsItsSecondaryMarks) {
  // The angle now falls by 27 degrees per interval while the value still rises. A limit check that
  // assumed growing angles would drop the secondary marks; the first belongs at 315 - 13.5 =
  // 301.5.
  gauge->startAngle = 315;
  gauge->endAngle = 45;
  gauge->Regenerate();
  EXPECT_EQ(namesStarting("_Gauge MM ").size(), 11u);
  EXPECT_EQ(namesStarting("_Gauge SM ").size(), 10u);
  EXPECT_NEAR(std::fmod(-zRotation(generated("_Gauge SM 00-1")) + 360, 360), 301.5f, 1e-3);
}

TEST_F(GaugeFixture, MissingTemplatesSkipTheirKind) {
  struct Case { bool main, secondary, text; };
  // Each kind is left out on its own, and the other two keep their full number. Regenerate()
  // replaces the former dial each time, so no marks remain from the case before.
  for (Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
    gauge->mainMark = c.main ? mainMark : nullptr;
    gauge->secondaryMark = c.secondary ? secondaryMark : nullptr;
    gauge->markText = c.text ? label : nullptr;
    gauge->Regenerate();
    EXPECT_EQ(namesStarting("_Gauge MM ").size(), c.main ? 11u : 0u);
    EXPECT_EQ(namesStarting("_Gauge SM ").size(), c.secondary ? 10u : 0u);
    EXPECT_EQ(namesStarting("_Gauge LB ").size(), c.text ? 11u : 0u);
  }
  // The last case took all templates away. With this one back, only the count of 0 can be the
  // reason for missing secondary marks.
  gauge->secondaryMark = secondaryMark;
  gauge->secondaryMarksPerInterval = 0;
  gauge->Regenerate();
  EXPECT_TRUE(namesStarting("_Gauge SM ").empty());
}

TEST_F(GaugeFixture, FewerThanOneMainMarkLeavesOnlyTheEmptyContainer) {
  struct Case { float fullRange, mainIntervals; };
  // The numbers of intervals are -2.5, infinity, not a number and 1e12. None of them is a usable
  // count: converting the last three to int would be undefined in C++, so they have to be caught
  // before the conversion. The red zone is switched on to show that it draws nothing either.
  for (Case c : {Case{-50, 20}, Case{200, 0}, Case{0, 0}, Case{1e9f, 1e-3f}}) {
    gauge->fullRange = c.fullRange;
    gauge->mainIntervals = c.mainIntervals;
    gauge->drawRedZone = true;
    gauge->Regenerate();
    ASSERT_NE(container(), nullptr);
    EXPECT_TRUE(names().empty()) << c.fullRange << " / " << c.mainIntervals;
  }
  gauge->fullRange = -10;  // steps -0.5: truncated to 0, one main mark at the start
  gauge->mainIntervals = 20;
  gauge->drawRedZone = false;
  gauge->Regenerate();
  EXPECT_EQ(namesStarting("_Gauge MM "), (std::vector<std::string>{"_Gauge MM 00 0.0"}));
}

TEST_F(GaugeFixture, RegeneratingReplacesTheContainerAndClearingIsImmediate) {
  gauge->Regenerate();
  SceneObject* first = container();
  SceneObject* firstMark = first->children().front();
  gauge->fullRange = 100;
  gauge->Regenerate();
  int containers = 0;
  // Adds up the comparison results, each 0 or 1. A single container shows that the old one was
  // replaced and not joined by a second.
  for (auto* ch : gaugeObject->children()) containers += ch->name() == Gauge::kContainerName;
  EXPECT_EQ(containers, 1);
  EXPECT_TRUE(first->destroyed()) << "removed at once, not at the end of the frame";
  EXPECT_TRUE(firstMark->destroyed());
  // A range of 100 in steps of 20 gives five intervals and six main marks, so the new dial uses
  // the changed range.
  EXPECT_EQ(namesStarting("_Gauge MM ").size(), 6u);

  gauge->ClearGeneratedObjects();
  EXPECT_EQ(container(), nullptr);
  gauge->ClearGeneratedObjects();  // nothing left to clear
  EXPECT_EQ(gaugeObject->children().size(), 1u);
  EXPECT_EQ(gaugeObject->children().front(), needle);
  EXPECT_FALSE(mainMark->destroyed()) << "the templates are never touched";
  // Lets the scene run once after the removals, so that a component failing over a removed object
  // would appear in the log.
  rt.frame(0.02f);
  EXPECT_FALSE(rt.log().contains("failed", LogLevel::Error));
}

TEST_F(GaugeFixture, RegenerateAndClearAreSceneBindings) {
  // The method names are known to the binding table only after registration, so this has to come
  // before the calls. call() reports whether it found the name, and the container shows that the
  // method really ran.
  Gauge::registerBindings(rt.bindings());
  EXPECT_TRUE(rt.bindings().call(*gauge, "Regenerate"));
  EXPECT_NE(container(), nullptr);
  EXPECT_TRUE(rt.bindings().call(*gauge, "ClearGeneratedObjects"));
  EXPECT_EQ(container(), nullptr);
}

}  // namespace
}  // namespace g51
