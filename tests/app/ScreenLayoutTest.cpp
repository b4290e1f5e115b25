// Every screen of the game on every screen shape it is played on, with the test network's
// banner advert across the top and without it: each widget lies on the canvas, no two
// overlap (so a touch lands on exactly one button and no panel hides another or sits under
// the banner), and every button is big enough for a thumb on a 6.5-inch phone of that shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/scenes/GameContent.h"
#include "game/progress/PrefKeys.h"
#include "platform/arcade/FollowCamera.h"
#include "platform/arcade/HoldButton.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Font.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/TextLayout.h"
#include "platform/render/UiAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/app/KitStart.h"
#include "tests/app/TriangleBoxOverlap.h"

namespace g51 {
namespace {

struct Shape {
  const char* name;
  int width, height;  ///< pixels
  bool phone;         ///< a phone held landscape (a portrait desktop window is not one)
};
constexpr Shape kShapes[] = {
    {"16x9", 1920, 1080, true},    {"18x9", 2160, 1080, true},     {"19_5x9", 2340, 1080, true},
    {"20x9", 2400, 1080, true},    {"4x3", 2048, 1536, true},      {"window", 1280, 720, false},
    {"portrait", 720, 1280, false},
};

// A thumb needs 7 mm, on the smallest phone the game is made for: 6.5 inches across.
constexpr float kThumbMm = 7.0f, kPhoneDiagonalMm = 6.5f * 25.4f;

struct Case {
  Shape shape;
  bool banner;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.shape.name << (c.banner ? " with the banner" : ""); }

// The renderer's own fonts and line breaking, to tell whether a label's text fits it.
const UiAtlas& fonts() {
  static std::unique_ptr<Font> regular, bold;
  static std::unique_ptr<UiAtlas> atlas;
  if (!atlas) {
    const std::string path = kDefaultFontPath;
    regular = Font::load(path);
    bold = Font::load(path.substr(0, path.rfind(".ttf")) + "-Bold.ttf");
    if (!regular || !bold) throw std::runtime_error("the UI fonts do not load");
    atlas = std::make_unique<UiAtlas>(*regular, bold.get());
  }
  return *atlas;
}

struct Widget {
  SceneObject* object;
  Rect rect;
  bool pressable;
};

/// A meter is a slider nobody can move: a panel, not a touch target.
bool pressable(const SceneObject& o) {
  const auto* s = o.getComponent<Selectable>();
  return (s && s->interactable) || o.getComponent<HoldButton>();
}
Rect canvasRect(const SceneObject& o) {
  const auto c = o.getComponent<RectTransform>()->canvasCorners();
  return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}
bool fillsTheCanvas(Runtime& app, const Rect& r) {
  const Vec2 c = app.screen().canvasSize();
  return r.x <= 0.5f && r.y <= 0.5f && r.width >= c.x - 1 && r.height >= c.y - 1;
}

/// What is on screen: every button, switch and pedal, and every panel or label that does not
/// sit on another panel (a label on its own backing is laid out by that backing). A
/// screen-filling backdrop is no widget, but what stands on it is.
std::vector<Widget> widgets(Runtime& app) {
  std::vector<Widget> out;
  for (SceneObject* o : app.scene().objects()) {
    if (!o->activeInHierarchy() || !o->getComponent<RectTransform>()) continue;
    const bool press = pressable(*o);
    if (!press && !o->getComponent<Graphic>()) continue;
    const Rect r = canvasRect(*o);
    if (fillsTheCanvas(app, r)) continue;
    bool onAPanel = false;
    for (SceneObject* p = o->parent(); p && !onAPanel; p = p->parent())
      onAPanel = p->getComponent<Graphic>() && p->getComponent<RectTransform>() && !fillsTheCanvas(app, canvasRect(*p));
    if (!press && onAPanel) continue;
    out.push_back({o, r, press});
  }
  return out;
}

/// A label drawn over a panel beside it in the same parent, wholly inside it, is on it.
bool labelOnItsBacking(const SceneObject& label, const Rect& l, const SceneObject& backing, const Rect& b) {
  return label.getComponent<Text>() && !backing.getComponent<Text>() && label.parent() == backing.parent() &&
         l.x >= b.x - 0.01f && l.y >= b.y - 0.01f && l.x + l.width <= b.x + b.width + 0.01f &&
         l.y + l.height <= b.y + b.height + 0.01f;
}

/// Each widget lies on the canvas, no two overlap (a button on its own panel aside), and
/// every touch target is at least `thumbUnits` both ways (0: no touch screen).
void expectOnTheCanvasAndApart(Runtime& app, const std::vector<Widget>& items, const std::string& screen,
                               float thumbUnits) {
  const Vec2 canvas = app.screen().canvasSize();
  for (const auto& [o, r, press] : items) {
    const std::string at = screen + ": " + o->name();
    EXPECT_GE(r.x, -0.01f) << at;
    EXPECT_GE(r.y, -0.01f) << at;
    EXPECT_LE(r.x + r.width, canvas.x + 0.01f) << at;
    EXPECT_LE(r.y + r.height, canvas.y + 0.01f) << at;
    if (press && thumbUnits > 0) {
      EXPECT_GE(std::min(r.width, r.height), thumbUnits)
          << at << " is " << r.width << " x " << r.height << " units, a thumb needs " << thumbUnits;
    }
  }
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t k = i + 1; k < items.size(); ++k) {
      SceneObject& a = *items[i].object;
      SceneObject& b = *items[k].object;
      if (a.isDescendantOf(&b) || b.isDescendantOf(&a)) continue;
      const Rect& p = items[i].rect;
      const Rect& q = items[k].rect;
      if (labelOnItsBacking(a, p, b, q) || labelOnItsBacking(b, q, a, p)) continue;
      const bool overlap = p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
      EXPECT_FALSE(overlap) << screen << " on " << canvas.x << " x " << canvas.y << ": " << a.name() << " (" << p.x
                            << ".." << p.x + p.width << " x " << p.y << ".." << p.y + p.height << ") overlaps "
                            << b.name() << " (" << q.x << ".." << q.x + q.width << " x " << q.y << ".."
                            << q.y + q.height << ")";
    }
}

/// Every label shown under `within` (the whole scene when null), on a panel or not, holds its
/// text: the lines it wraps into fit its rectangle's height, and no word runs past its sides.
void expectTextsFit(Runtime& app, const std::string& screen, const SceneObject* within = nullptr) {
  const UiAtlas& atlas = fonts();
  TextLayout layout(atlas);
  for (SceneObject* o : app.scene().objects()) {
    const Text* text = o->getComponent<Text>();
    if (!text || text->text.empty() || !o->activeInHierarchy()) continue;
    if (within && !o->isDescendantOf(within)) continue;
    TextStyle st;
    st.size = text->fontSize;
    st.bold = text->bold;
    st.wrap = true;
    const Rect r = o->getComponent<RectTransform>()->rect();
    const TextLines lines = layout.breakLines(text->text, r.width, st);
    const float block = layout.lineHeight(st) * static_cast<float>(lines.lines.size() - 1) +
                        (atlas.ascent() - atlas.descent()) * st.size;
    EXPECT_LE(block, r.height + 1) << screen << ": " << o->name() << " \"" << text->text << "\" takes "
                                   << lines.lines.size() << " lines, " << block << " high in " << r.height;
    for (float w : lines.widths)
      EXPECT_LE(w, r.width + 0.5f) << screen << ": " << o->name() << " \"" << text->text << "\" is " << w
                                   << " wide in " << r.width;
  }
}

class ScreenLayout : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    CommandLine cl;
    cl.prefsPath = ":memory:";
    cl.ads = GetParam().banner ? "test" : "offline";
    app = createRuntime(cl, nullptr, content);
    app->screen().widthPx = GetParam().shape.width;
    app->screen().heightPx = GetParam().shape.height;
    frames(60);  // the test network fills both placements after half a second
    if (GetParam().banner) {
      // The interstitial covers everything until it is tapped away; the banner stays.
      SceneObject* full = app->scene().find("AdFullScreenPanel", true);
      ASSERT_TRUE(full && full->activeInHierarchy()) << "the test network shows no interstitial";
      full->getComponent<Button>()->click();
      frames(2);
      ASSERT_EQ(app->scene().find("AdFullScreenPanel", true), nullptr);
      SceneObject* banner = app->scene().find("AdBannerPanel", true);
      ASSERT_TRUE(banner && banner->activeInHierarchy()) << "the test network shows no banner";
    }
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->frame(1.0f / 60);
  }
  SceneObject& obj(const std::string& name) {
    SceneObject* o = app->scene().find(name, true);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  void click(const std::string& name) {
    auto* b = obj(name).getComponent<Button>();
    ASSERT_NE(b, nullptr) << name;
    b->click();
    frames(2);
  }

  /// Checks the screen on show; `modal`, when given, is a screen over the rest that takes
  /// every touch: only what lies on it and what is drawn above it (the banner) counts.
  void check(const std::string& screen, const SceneObject* modal = nullptr) {
    const Vec2 canvas = app->screen().canvasSize();
    const Screen::Viewport v = app->screen().viewport();
    const float screenHeightMm =
        kPhoneDiagonalMm * static_cast<float>(v.height) / std::hypot(static_cast<float>(v.width), static_cast<float>(v.height));
    const float thumbUnits = GetParam().shape.phone ? kThumbMm / (screenHeightMm / canvas.y) : 0.0f;
    const SceneObject* banner = app->scene().find("AdBanner", true);
    auto items = widgets(*app);
    if (modal)
      std::erase_if(items, [&](const Widget& w) {
        return !w.object->isDescendantOf(modal) && !(banner && w.object->isDescendantOf(banner));
      });
    ASSERT_GT(items.size(), 2u) << screen;
    if (GetParam().banner) {
      ASSERT_TRUE(std::any_of(items.begin(), items.end(), [](const Widget& w) { return w.object->name() == "AdBannerPanel"; }))
          << screen;
    }
    expectOnTheCanvasAndApart(*app, items, screen, thumbUnits);
    expectTextsFit(*app, screen);
  }

  std::shared_ptr<GameContent> content = std::make_shared<GameContent>();
  std::unique_ptr<Runtime> app;
};

// Each car's panel in turn: the names and blurbs differ in length.
TEST_P(ScreenLayout, GarageWithEachCar) {
  for (int car = 0; car < 4; ++car) {
    ASSERT_TRUE(obj("SelectCar" + std::to_string(car)).activeInHierarchy());
    check("garage, car " + std::to_string(car));
    click("NextCarButt");
  }
}

TEST_P(ScreenLayout, GarageWithACarForSaleTheWalletCannotPayAndTiltSteering) {
  click("NextCarButt");
  click("BuyButt1");  // the wallet is empty: the "stars needed" note shows on the panel
  ASSERT_TRUE(obj("BuyNote1").activeInHierarchy());
  click("Settingsbutt5");
  check("garage, car for sale");
}

TEST_P(ScreenLayout, FreeDrive) {
  click("butts0");
  check("free drive");
}

// Without the trial's panel the score and the stunt take its place under the banner.
TEST_P(ScreenLayout, FreeDriveInStuntMode) {
  obj("stuntToggle").getComponent<Toggle>()->setIsOn(true);
  frames(2);
  click("butts0");
  obj("stuntText").setActive(true);
  obj("StuntPanel").setActive(true);
  obj("stuntText").getComponent<Text>()->text = "Back Flip + Barrel Roll";
  ASSERT_TRUE(obj("ScorePanel").activeInHierarchy());
  ASSERT_FALSE(obj("TrialPanel").activeInHierarchy());
  EXPECT_GT(canvasRect(obj("StuntPanel")).y, canvasRect(obj("Dash")).y + 360) << "the stunt panel stays up top";
  check("free drive, stunt mode");
}

// Everything the driving screen can show at once: the trial's clock, the stunt and its
// score, the gear buttons of manual shifting.
TEST_P(ScreenLayout, TimeTrialInStuntModeWithManualGears) {
  obj("stuntToggle").getComponent<Toggle>()->setIsOn(true);
  obj("autoShiftToggle").getComponent<Toggle>()->setIsOn(false);
  frames(2);
  click("butts1");
  obj("stuntText").setActive(true);  // shown while a stunt is being named
  obj("StuntPanel").setActive(true);
  ASSERT_TRUE(obj("TrialPanel").activeInHierarchy());
  ASSERT_TRUE(obj("ScorePanel").activeInHierarchy());
  ASSERT_TRUE(obj("ShiftUp").activeInHierarchy());
  check("time trial");
  // The longest names the stunt detector puts together: every kind at once, doubled.
  for (const char* stunt : {"Big Air", "Back Flip + Barrel Roll + 360 Spin + Big Air + Drift",
                            "Double Front Flip + Double Barrel Roll + 720 Spin + Big Air + Drift"}) {
    obj("stuntText").getComponent<Text>()->text = stunt;
    expectTextsFit(*app, "stunt", &obj("StuntPanel"));
  }
}

TEST_P(ScreenLayout, Pause) {
  click("butts0");
  click("settings");
  check("pause", &obj("PausePanel"));
}

TEST_P(ScreenLayout, TimeUp) {
  click("butts1");
  obj("timeupobj").setActive(true);
  check("time up", &obj("timeupobj"));
}

std::vector<Case> cases() {
  std::vector<Case> out;
  for (const Shape& s : kShapes)
    for (bool banner : {false, true}) out.push_back({s, banner});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout, ::testing::ValuesIn(cases()), [](const auto& info) {
  return std::string(info.param.shape.name) + (info.param.banner ? "_banner" : "");
});

}  // namespace
}  // namespace g51

namespace g51 {
namespace {

// The car on the drive screen is what the player watches: no panel, label or button of the
// HUD (nor the banner) lies over any triangle of its mesh as the drive camera shows it, with
// each car, standing at the start and after five seconds of full throttle (some 20 m/s, where
// the look-ahead draws it lower), on every screen shape.
using test::Box2;
using test::overlaps;

struct DriveViewCase {
  bool banner;
  int mode;  ///< the drive-start button: 0 free drive, 1 time trial (both in stunt mode)
};
void PrintTo(const DriveViewCase& c, std::ostream* os) {
  *os << (c.mode ? "time trial" : "free drive") << (c.banner ? " with the banner" : "");
}

class DriveView : public ::testing::TestWithParam<DriveViewCase> {
 protected:
  void start(int car) {
    CommandLine cl;
    cl.prefsPath = ":memory:";
    cl.ads = GetParam().banner ? "test" : "offline";
    app = createRuntime(cl, nullptr, content);
    app->prefs().write(PrefKeys::BoughtCar, 3);
    app->prefs().write(PrefKeys::SelectedCar, car);
    frames(60);
    if (SceneObject* full = app->scene().find("AdFullScreenPanel", true)) {
      full->getComponent<Button>()->click();
      frames(2);
    }
    app->scene().find("stuntToggle", true)->getComponent<Toggle>()->setIsOn(true);
    frames(2);
    app->scene().find(GetParam().mode ? "butts1" : "butts0", true)->getComponent<Button>()->click();
    frames(2);
  }
  /// The longest stunt name there is, shown as it would be after a jump.
  void showAStunt() {
    obj("stuntText").setActive(true);
    obj("stuntText").getComponent<Text>()->text = "Double Front Flip + Double Barrel Roll + 720 Spin + Big Air + Drift";
    obj("StuntPanel").setActive(true);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->frame(1.0f / 60);
  }
  /// Holds the gas pedal down with a finger for `n` frames.
  void throttle(int n) {
    const Vec2 at = app->scene().find("Throttle", true)->getComponent<RectTransform>()->canvasCenter();
    app->input().queueTouch(0, true, at);
    frames(n);
    app->input().queueTouch(0, false, at);
    frames(1);
  }

  /// Every triangle of the followed car's meshes in the world, as drawn this frame.
  std::vector<std::array<Vec3, 3>> carTriangles(const SceneObject& car) {
    MeshLibrary meshes(nullptr);
    std::vector<std::array<Vec3, 3>> out;
    for (MeshRenderer* mr : app->scene().findComponents<MeshRenderer>()) {
      const SceneObject& o = mr->object();
      if (!o.activeInHierarchy() || !o.isDescendantOf(&car)) continue;
      const Mat4 place = Mat4::trs(o.position(), o.rotation(), o.lossyScale());
      const Mesh m = meshes.build(*mr);
      for (size_t v = 0; v + 2 < m.vertices.size(); v += 3)
        out.push_back({place.transformPoint(m.vertices[v].position), place.transformPoint(m.vertices[v + 1].position),
                       place.transformPoint(m.vertices[v + 2].position)});
    }
    return out;
  }

  /// On every shape: the car is on screen, and no widget covers any of its triangles.
  void expectTheCarUncovered(const std::string& moment) {
    for (const Shape& shape : kShapes) {
      app->screen().widthPx = shape.width;
      app->screen().heightPx = shape.height;
      frames(1);  // the HUD follows the shape
      showAStunt();
      ASSERT_TRUE(obj("ScorePanel").activeInHierarchy()) << moment;
      ASSERT_EQ(obj("TrialPanel").activeInHierarchy(), GetParam().mode == 1) << moment;
      SceneObject& camObject = obj("DriveCamera");
      const Camera& camera = *camObject.getComponent<Camera>();
      SceneObject* car = camObject.getComponent<FollowCamera>()->target;
      ASSERT_NE(car, nullptr) << moment << ": the camera follows no car";
      const auto triangles = carTriangles(*car);
      ASSERT_GT(triangles.size(), 100u) << moment;
      const Vec2 canvas = app->screen().canvasSize();
      const Mat4 viewProj = Mat4::perspective(camera.fieldOfView, canvas.x / canvas.y, camera.nearClip, camera.farClip) *
                            Mat4::view(camObject.position(), camObject.rotation());
      auto toCanvas = [&](const Vec3& w, Vec2& out) {
        const float* m = viewProj.m;
        const float x = m[0] * w.x + m[4] * w.y + m[8] * w.z + m[12];
        const float y = m[1] * w.x + m[5] * w.y + m[9] * w.z + m[13];
        const float cw = m[3] * w.x + m[7] * w.y + m[11] * w.z + m[15];
        if (cw < camera.nearClip) return false;
        out = {(x / cw * 0.5f + 0.5f) * canvas.x, (y / cw * 0.5f + 0.5f) * canvas.y};
        return true;
      };
      const std::string at = moment + ", " + shape.name;
      // The car is in view: its origin lands in the middle half of the canvas.
      Vec2 middle;
      ASSERT_TRUE(toCanvas(car->position(), middle)) << at;
      ASSERT_GT(middle.x, canvas.x * 0.25f) << at;
      ASSERT_LT(middle.x, canvas.x * 0.75f) << at;
      ASSERT_GT(middle.y, canvas.y * 0.25f) << at;
      for (const auto& [o, r, press] : widgets(*app)) {
        const Box2 box{r.x, r.y, r.x + r.width, r.y + r.height};
        for (const auto& tri : triangles) {
          Vec2 s[3];
          if (!toCanvas(tri[0], s[0]) || !toCanvas(tri[1], s[1]) || !toCanvas(tri[2], s[2])) continue;
          if (!overlaps(s, box)) continue;
          ADD_FAILURE() << at << " on " << canvas.x << " x " << canvas.y << ": " << o->name() << " ("
                        << r.x << ".." << r.x + r.width << " x " << r.y << ".." << r.y + r.height
                        << ") covers the car at " << s[0].x << ", " << s[0].y;
          break;
        }
      }
    }
  }
  SceneObject& obj(const std::string& name) {
    SceneObject* o = app->scene().find(name, true);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }

  std::shared_ptr<GameContent> content = std::make_shared<GameContent>();
  std::unique_ptr<Runtime> app;
};

TEST_P(DriveView, NoPanelCoversTheCarStandingOrAtSpeed) {
  for (int car = 0; car < 4; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    start(car);
    frames(90);  // settled on its springs
    expectTheCarUncovered("standing");
    throttle(300);
    const auto* vc = obj("DriveCamera").getComponent<FollowCamera>()->target->getComponent<VehicleController>();
    ASSERT_NE(vc, nullptr);
    EXPECT_GT(vc->speed(), 15.0f) << "the car is driven";
    expectTheCarUncovered("at speed");
  }
}

INSTANTIATE_TEST_SUITE_P(Drives, DriveView,
                         ::testing::Values(DriveViewCase{false, 0}, DriveViewCase{false, 1}, DriveViewCase{true, 0},
                                           DriveViewCase{true, 1}),
                         [](const auto& info) {
                           return std::string(info.param.mode ? "TimeTrial" : "FreeDrive") +
                                  (info.param.banner ? "_banner" : "");
                         });

}  // namespace
}  // namespace g51

namespace g51 {
namespace {

// The instrument kit is worked with a pointer and keys, so its buttons need no thumb size;
// each of its dialogs, opened from the menu on every shape, lies on the canvas, holds its
// labels' texts and has no two widgets over each other.
class KitLayout : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    app = test::kitRuntime();
    app->screen().widthPx = GetParam().width;
    app->screen().heightPx = GetParam().height;
    frames(2);
    tap("quickStart");  // the first tap closes the quick-start panel
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->frame(1.0f / 60);
  }
  void tap(const std::string& name) {
    SceneObject* o = app->scene().find(name, true);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name;
    const Vec2 at = o->getComponent<RectTransform>()->canvasCenter();
    app->input().queueTouch(0, true, at);
    frames(1);
    app->input().queueTouch(0, false, at);
    frames(2);
  }
  /// The widgets a step brought on screen, checked among themselves.
  void checkWhatOpens(const std::string& screen, const std::function<void()>& open) {
    const auto before = widgets(*app);
    open();
    auto items = widgets(*app);
    std::erase_if(items, [&](const Widget& w) {
      return std::any_of(before.begin(), before.end(), [&](const Widget& b) { return b.object == w.object; });
    });
    ASSERT_FALSE(items.empty()) << screen << " shows nothing new";
    expectOnTheCanvasAndApart(*app, items, screen, 0);
    expectTextsFit(*app, screen);
  }
  std::unique_ptr<Runtime> app;
};

TEST_P(KitLayout, TheDashboard) {
  expectOnTheCanvasAndApart(*app, widgets(*app), "kit", 0);
  expectTextsFit(*app, "kit");
}

TEST_P(KitLayout, EachMenuDialog) {
  for (const char* entry : {"telemetry", "charts", "setup", "input", "config", "help"}) {
    checkWhatOpens(entry, [&] { tap(entry); });
    tap(entry);  // and shut again
  }
}

TEST_P(KitLayout, TheEscapeDialog) {
  checkWhatOpens("escape", [&] {
    app->input().queueKeyDown(Key::Escape);
    frames(1);
    app->input().queueKeyUp(Key::Escape);
    frames(2);
  });
}

INSTANTIATE_TEST_SUITE_P(Shapes, KitLayout, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace g51
