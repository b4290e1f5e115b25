#include "app/scenes/GameScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/Course.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace g51 {
namespace {

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.scenes().add("game", buildGameScene);
    ASSERT_TRUE(rt.loadSceneNow("game"));
  }
  SceneObject& obj(const std::string& name) {
    SceneObject* o = rt.scene().find(name, true);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  bool active(const std::string& name) { return obj(name).activeInHierarchy(); }
  void click(const std::string& name) {
    auto* b = obj(name).getComponent<Button>();
    ASSERT_NE(b, nullptr) << name;
    b->click();
  }
  /// Canvas rectangles of the buttons that can be pressed right now.
  std::vector<std::pair<std::string, Rect>> pressable() {
    std::vector<std::pair<std::string, Rect>> out;
    for (SceneObject* o : rt.scene().objects()) {
      if (!o->activeInHierarchy()) continue;
      if (!o->getComponent<Button>() && !o->getComponent<Toggle>()) continue;
      auto c = o->getComponent<RectTransform>()->canvasCorners();
      out.push_back({o->name(), Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y}});
    }
    return out;
  }
  Runtime rt;
};

TEST_F(GameSceneTest, HasEveryObjectTheScriptsName) {
  std::vector<std::string> names = {"StarsText", "Blackscreen", "music", "mytext", "timetext", "checktext",
                                    "bestcheck", "hud", "settings", "timeupobj", "speedText", "gearText",
                                    "rpmMeter", "boostMeter", "stuntText", "scoreText", "propertySetterText",
                                    "butts0", "butts1", "autoShiftToggle", "assistToggle", "stuntToggle",
                                    "camToggle", "IdleCam", "DriveCamera"};
  for (int i = 0; i < 4; ++i)
    for (const char* p : {"SelectCar", "SelectButt", "SelectedButt", "BuyButt", "ShowcaseCar"})
      names.push_back(p + std::to_string(i));
  for (int i = 0; i < 10; ++i) names.push_back("Settingsbutt" + std::to_string(i));
  for (int i = 0; i < 70; ++i) names.push_back("obecjts" + std::to_string(i));
  for (int i = 1; i <= 51; ++i) names.push_back("Star" + std::to_string(i));
  for (const auto& n : names) EXPECT_NE(rt.scene().find(n, true), nullptr) << n;
}

TEST_F(GameSceneTest, StarsAreTaggedAndOneObjectEach) {
  const Course* course = rt.service<Course>();
  ASSERT_NE(course, nullptr);
  auto tagged = rt.scene().findAllWithTag("Stars");
  EXPECT_EQ(tagged.size(), course->stars.size());
  int bonus = 0;
  for (const auto& s : course->stars) {
    SceneObject* o = rt.scene().find("Star" + s.carnum);
    ASSERT_NE(o, nullptr) << s.carnum;
    EXPECT_EQ(o->tag(), "Stars");
    EXPECT_NEAR((o->position() - s.position).length(), 0.0f, 1e-3f) << s.carnum;
    bonus += !s.numbered();
  }
  EXPECT_GE(bonus, 3);
}

TEST_F(GameSceneTest, OpensInTheGarageWithTheTrialStopped) {
  EXPECT_TRUE(active("GarageUI"));
  EXPECT_TRUE(active("SelectCar0"));
  EXPECT_FALSE(active("SelectCar1"));
  EXPECT_FALSE(active("hud"));
  EXPECT_FALSE(active("settings"));
  EXPECT_FALSE(active("timeupobj"));
  EXPECT_FALSE(active("Blackscreen"));
  EXPECT_FALSE(active("CheckPoints"));
  // Inside the stopped trial only the first gate is switched on.
  EXPECT_TRUE(obj("obecjts0").activeSelf());
  for (int i = 1; i < 70; ++i) EXPECT_FALSE(obj("obecjts" + std::to_string(i)).activeSelf()) << i;
}

TEST_F(GameSceneTest, TheTimeTrialButtonShowsTheDriveAndStartsTheTrial) {
  click("butts1");
  EXPECT_FALSE(active("GarageUI"));
  EXPECT_TRUE(active("hud"));
  EXPECT_TRUE(active("settings"));
  EXPECT_TRUE(active("TrialPanel"));
  EXPECT_TRUE(active("CheckPoints"));
  EXPECT_TRUE(active("obecjts0"));
  EXPECT_FALSE(active("obecjts1"));
}

TEST_F(GameSceneTest, TheFreeDriveButtonLeavesTheTrialStopped) {
  click("butts0");
  EXPECT_TRUE(active("hud"));
  EXPECT_FALSE(active("TrialPanel"));
  EXPECT_FALSE(active("CheckPoints"));
}

TEST_F(GameSceneTest, PauseShowsThePanelAndResumeHidesIt) {
  click("butts0");
  click("settings");
  EXPECT_TRUE(active("PausePanel"));
  click("ResumeButt");
  EXPECT_FALSE(active("PausePanel"));
}

// Every screen: its buttons lie on the reference canvas, are big enough for a thumb and
// never overlap, so a touch always lands on exactly one of them.
void checkTouchLayout(const std::vector<std::pair<std::string, Rect>>& buttons, const char* screen) {
  ASSERT_FALSE(buttons.empty()) << screen;
  for (const auto& [name, r] : buttons) {
    EXPECT_GE(r.x, 0.0f) << screen << " " << name;
    EXPECT_GE(r.y, 0.0f) << screen << " " << name;
    EXPECT_LE(r.x + r.width, 1280.0f) << screen << " " << name;
    EXPECT_LE(r.y + r.height, 720.0f) << screen << " " << name;
    EXPECT_GE(std::min(r.width, r.height), 56.0f) << screen << " " << name;
  }
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t k = i + 1; k < buttons.size(); ++k) {
      const Rect& a = buttons[i].second;
      const Rect& b = buttons[k].second;
      bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
      EXPECT_FALSE(overlap) << screen << ": " << buttons[i].first << " overlaps " << buttons[k].first;
    }
}

TEST_F(GameSceneTest, GarageButtonsAreApartAndOnScreen) { checkTouchLayout(pressable(), "garage"); }

TEST_F(GameSceneTest, DriveButtonsAreApartAndOnScreen) {
  click("butts1");
  checkTouchLayout(pressable(), "drive");
}

TEST_F(GameSceneTest, PausePanelButtonsAreApartAndOnScreen) {
  click("butts0");
  click("settings");
  std::vector<std::pair<std::string, Rect>> onPanel;
  for (auto& b : pressable())
    if (obj(b.first).isDescendantOf(&obj("PausePanel"))) onPanel.push_back(b);
  checkTouchLayout(onPanel, "pause");
}

}  // namespace
}  // namespace g51
