// The kit's screen as its user meets it: the panels that stay up together (the instruments,
// the aids, the inputs, the lever, the key, the menu row, the telemetry figures and the chart
// with its toolbar, at both chart heights) never lie on one another on any screen shape, and
// every control a shown panel holds takes the pointer at its centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"
#include "tests/app/KitStart.h"
#include "vehicle_ui/menus/MenuOverlay.h"

namespace g51 {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class KitLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = test::kitRuntime();
    app->frame(kFrame);
    overlay = app->scene().findComponent<MenuOverlay>();
    ASSERT_NE(overlay, nullptr);
    // The quick-start card is up until the first press, which the user makes before anything.
    SceneObject& card = named("quickStart");
    ASSERT_TRUE(card.activeInHierarchy());
    clickAt(card);
    ASSERT_FALSE(card.activeInHierarchy());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->frame(kFrame);
  }
  SceneObject& named(const std::string& name) {
    SceneObject* o = app->scene().find(name, true);
    if (!o) throw std::runtime_error("no object " + name + " in the kit scene");
    return *o;
  }
  /// The canvas box around `o`'s rectangle: min x, min y, max x, max y.
  struct Box {
    float x0, y0, x1, y1;
  };
  Box box(SceneObject& o) {
    const auto corners = o.getComponent<RectTransform>()->canvasCorners();
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
      b.x0 = std::min(b.x0, c.x);
      b.y0 = std::min(b.y0, c.y);
      b.x1 = std::max(b.x1, c.x);
      b.y1 = std::max(b.y1, c.y);
    }
    return b;
  }
  /// Presses and releases the mouse at `o`'s centre.
  void clickAt(SceneObject& o) {
    const Vec2 at = o.getComponent<RectTransform>()->canvasCenter();
    app->input().queueMouseButton(0, true, at);
    frames(1);
    app->input().queueMouseButton(0, false, at);
    frames(1);
  }

  std::unique_ptr<Runtime> app;
  MenuOverlay* overlay = nullptr;
};

struct ScreenShape {
  const char* what;
  int widthPx, heightPx;
};
const ScreenShape kShapes[] = {{"16:9 desktop window", 1280, 720}, {"20:9 phone", 2400, 1080},
                               {"4:3 tablet", 2048, 1536},        {"21:9 monitor", 2560, 1080},
                               {"portrait window", 720, 1280}};

TEST_F(KitLayoutTest, ThePanelsShownTogetherNeverLieOnOneAnotherOnAnyScreen) {
  overlay->telemetry->setIsOn(true);
  overlay->charts->setIsOn(true);
  frames(2);
  SceneObject& chart = named("telemetryChart");
  const std::vector<std::string> panels{"MenuOverlay", "chartsToolbar", "telemetryChart", "backdrop",
                                        "AidsPanel",   "InputMonitor",  "Dashboard",      "GearModeSelector",
                                        "IgnitionKey"};
  for (const ScreenShape& shape : kShapes) {
    app->screen().widthPx = shape.widthPx;
    app->screen().heightPx = shape.heightPx;
    const Vec2 canvas = app->screen().canvasSize();
    for (int size = 0; size < 2; ++size) {
      for (const std::string& name : panels) {
        SceneObject& o = named(name);
        ASSERT_TRUE(o.activeInHierarchy()) << name;
        const Box b = box(o);
        EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= canvas.x && b.y1 <= canvas.y)
            << name << " off the " << shape.what << " screen";
      }
      for (size_t i = 0; i < panels.size(); ++i)
        for (size_t j = i + 1; j < panels.size(); ++j) {
          const Box a = box(named(panels[i])), b = box(named(panels[j]));
          const bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
          EXPECT_TRUE(apart) << panels[i] << " and " << panels[j] << " overlap on the " << shape.what
                             << " screen, chart " << (size == 0 ? "small" : "large");
        }
      const float heightBefore = box(chart).y1 - box(chart).y0;
      clickAt(named("windowSize"));
      EXPECT_NE(box(chart).y1 - box(chart).y0, heightBefore) << "the window-size button switches the height";
    }
  }
}

// The lamp legend pops up beside the aids panel, where the chart lies: it must be drawn over it.
TEST_F(KitLayoutTest, TheAidsLegendShownOnHoverIsDrawnOverTheChart) {
  overlay->charts->setIsOn(true);
  SceneObject& legend = named("AidsLegend");
  app->input().queueMouseMove(named("AidsInfo").getComponent<RectTransform>()->canvasCenter());
  frames(2);
  ASSERT_TRUE(legend.activeInHierarchy()) << "the pointer on the ? shows the legend";
  const Box a = box(legend), b = box(named("telemetryChart"));
  ASSERT_FALSE(a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0) << "they share a place";
  const auto& order = app->events().drawOrder(app->scene());
  auto at = [&](SceneObject& o) {
    for (size_t i = 0; i < order.size(); ++i)
      if (&order[i]->object() == &o) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(at(named("telemetryChart")), 0);
  EXPECT_GT(at(legend), at(named("telemetryChart")));
}

TEST_F(KitLayoutTest, EveryControlOfAShownPanelTakesThePointerAtItsCentre) {
  overlay->telemetry->setIsOn(true);
  overlay->charts->setIsOn(true);
  frames(2);
  // The screen as driven, then each dialog on its own (the overlay shows one at a time).
  struct Shown {
    const char* panel;           ///< the object whose controls must be reachable
    const char* toggleOrObject;  ///< what shows it
  };
  const Shown shown[] = {{"KitCanvas", ""},           {"setupDialog", "setup"},   {"inputDialog", "input"},
                         {"configDialog", "config"},  {"helpDialog", "help"},     {"escapeDialog", "escapeDialog"}};
  const std::vector<std::string> dialogs{"setupDialog", "inputDialog", "configDialog", "helpDialog", "escapeDialog"};
  for (const Shown& s : shown) {
    if (std::string(s.toggleOrObject) == "escapeDialog") named("escapeDialog").setActive(true);
    else if (*s.toggleOrObject) named(s.toggleOrObject).getComponent<Toggle>()->setIsOn(true);
    frames(2);
    SceneObject& panel = named(s.panel);
    ASSERT_TRUE(panel.activeInHierarchy()) << s.panel;
    int checked = 0;
    for (Selectable* c : app->scene().findComponents<Selectable>()) {
      SceneObject& o = c->object();
      if (!c->isActiveAndEnabled() || !c->interactable) continue;
      bool inside = false, inDialog = false;
      for (SceneObject* up = &o; up; up = up->parent()) {
        if (up == &panel) inside = true;
        for (const std::string& d : dialogs)
          if (up->name() == d) inDialog = true;
      }
      // The screen as driven holds what lies outside the dialogs.
      if (!inside || (std::string(s.panel) == "KitCanvas" && inDialog)) continue;
      const Vec2 centre = o.getComponent<RectTransform>()->canvasCenter();
      SceneObject* hit = app->events().raycast(app->scene(), centre);
      SceneObject* handler = EventSystem::handlerFor(hit, PointerMask::Press | PointerMask::Click | PointerMask::Drag);
      EXPECT_EQ(handler, &o) << o.name() << " in " << s.panel << " is under "
                             << (hit ? hit->name() : std::string("nothing"));
      ++checked;
    }
    EXPECT_GT(checked, 0) << s.panel;
    if (std::string(s.toggleOrObject) == "escapeDialog") named("escapeDialog").setActive(false);
    else if (*s.toggleOrObject) named(s.toggleOrObject).getComponent<Toggle>()->setIsOn(false);
    frames(2);
  }
}

}  // namespace
}  // namespace g51
