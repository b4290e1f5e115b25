/*
 * Checks the count of stars left and the marking of single stars, with preferences as the state
 * both share. Course builds a counter, its label and the requested stars, then runs a frame of
 * zero length so that the start pass has finished before a test looks. Collecting is done by
 * calling setnum(), which records the star under its own key and lowers the count when the number
 * is valid. Reloading the scene shows what is remembered.
 */
#include <gtest/gtest.h>

#include "game/drive/DestroyStars.h"
#include "game/drive/StarsLeft.h"
#include "game/progress/PrefKeys.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

struct Course {
  test::TestRuntime rt;
  Text* label = nullptr;
  // Refs rather than raw pointers, because stars can be freed during load() and a test must be
  // able to see that.
  std::vector<Ref<SceneObject>> stars;

  void load(const std::vector<std::string>& numbers) {
    // The numbers are captured by value because the builder runs again on reloadScene(), after the
    // caller's list may be gone.
    rt.scenes().add("course", [this, numbers](Scene& s) {
      stars.clear();
      auto& counter = s.createObject("StarsLeft").addComponent<StarsLeft>();
      label = &s.createObject("mytext").addComponent<Text>();
      counter.mytext = label;
      for (const std::string& n : numbers) {
        SceneObject& star = s.createObject("Star" + n);
        star.setTag("Stars");
        star.addComponent<DestroyStars>().carnum = n;
        stars.push_back(&star);
      }
    });
    rt.loadSceneNow("course");
    rt.frame(0.0f);
  }
  int32_t pref(const std::string& key) { return rt.prefs().read(key); }
};

TEST(StarsLeft, TheFirstRunCountsFiftyOneAndLaterRunsKeepTheCount) {
  Course c;
  c.load({});
  EXPECT_EQ(c.label->text, "51");
  EXPECT_EQ(c.pref(PrefKeys::LeftStars), 51);
  EXPECT_EQ(c.pref(PrefKeys::First), 1);
  // A value other than 51 shows that the second start keeps the stored count instead of filling it
  // again.
  c.rt.prefs().write(PrefKeys::LeftStars, 40);
  c.rt.reloadScene();
  c.rt.frame(0.0f);
  EXPECT_EQ(c.label->text, "40");
  EXPECT_EQ(c.pref(PrefKeys::LeftStars), 40);
}

TEST(StarsLeft, RedrawsInTheSameFrameTheCountChanges) {
  Course c;
  c.load({});
  // Text the counter would never write reveals whether a frame redraws the label.
  c.label->text = "stale";
  c.rt.frame(0.02f);
  EXPECT_EQ(c.label->text, "stale") << "no redraw while unchanged";
  c.rt.prefs().write(PrefKeys::LeftStars, 50);
  c.rt.frame(0.02f);
  EXPECT_EQ(c.label->text, "50");
}

struct SetnumCase {
  const char* carnum;
  int leftAfter;  ///< from 51
};

// "007" is no numbered star: the course loader refuses it too, since "7" is star 7's key.
TEST(DestroyStars, SetnumMarksTheStarAndCountsOnlyNumberedOnes) {
  // Plain numbers from 1 to 51 take one off the count, 51 to 50. Values out of range, stray
  // characters and digits too long for an integer leave it at 51, yet the star is still marked
  // under its text.
  for (SetnumCase k : {SetnumCase{"12", 50}, SetnumCase{"1", 50}, SetnumCase{"51", 50}, SetnumCase{"007", 51},
                       SetnumCase{"0", 51}, SetnumCase{"52", 51}, SetnumCase{"60", 51}, SetnumCase{"-3", 51},
                       SetnumCase{"abc", 51}, SetnumCase{"7x", 51}, SetnumCase{" 7", 51}, SetnumCase{"", 51},
                       SetnumCase{"99999999999999999999", 51}}) {
    Course c;
    c.load({k.carnum});
    auto* star = c.stars[0]->getComponent<DestroyStars>();
    star->setnum();
    EXPECT_EQ(c.pref(PrefKeys::LeftStars), k.leftAfter) << '"' << k.carnum << '"';
    EXPECT_EQ(c.pref(k.carnum), 1) << '"' << k.carnum << '"';
    // Collected quietly, well-formed or not: nothing is reported.
    EXPECT_TRUE(c.rt.log().entries().empty()) << '"' << k.carnum << "\": " << c.rt.log().entries().front().message;
  }
}

TEST(DestroyStars, ACollectedStarRemovesItselfAtOnceAtEveryStart) {
  Course c;
  // The key must be stored before load(), since a star checks it in the start pass.
  c.rt.prefs().write("7", 1);
  c.load({"7", "8"});
  EXPECT_EQ(c.stars[0].get(), nullptr) << "removed in the start pass";
  EXPECT_FALSE(c.stars[1]->destroyed());
  EXPECT_EQ(c.rt.scene().find("Star7"), nullptr);
  EXPECT_NE(c.rt.scene().find("Star8"), nullptr);
}

TEST(DestroyStars, StarsSharingANumberGoTogetherAtTheNextStart) {
  Course c;
  c.load({"5", "5"});
  // Both stars use key "5", but marking one does not remove the other until a start reads the key
  // again.
  c.stars[0]->getComponent<DestroyStars>()->setnum();
  EXPECT_FALSE(c.stars[1]->destroyed());
  c.rt.reloadScene();
  c.rt.frame(0.0f);
  EXPECT_EQ(c.rt.scene().find("Star5"), nullptr);
}

}  // namespace
}  // namespace g51
