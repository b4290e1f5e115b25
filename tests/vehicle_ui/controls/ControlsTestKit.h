#pragma once
// Small scene pieces for the controls and menus tests: a canvas, boxes and labels that take
// pointer hits, and a vehicle whose bus the test drives by hand.
#include <string>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "tests/TestRuntime.h"

namespace g51::controls_test {

/// A simulated vehicle with the simulation taken out: nothing steps by itself, the test
/// writes the bus and runs the before-integration-step callbacks with step().
class BusVehicle : public SimVehicle {
 public:
  void onCreate() override {}
  void onEnable() override {}
  void onStart() override {}
  void onPhysicsStep() override {}
  void onUpdate() override {}
  void onLateUpdate() override {}
  void onDisable() override {}
  void step() { runBeforeIntegrationStep(); }
  void markInitialized() { setInitialized(true); }
  int32_t get(int channel, int item) const { return bus().read(channel, item); }
  void set(int channel, int item, int32_t v) { bus().write(channel, item, v); }
};

/// Canvas-space pivot of a UI object: where it "is" on screen.
inline Vec2 pivotOf(const SceneObject& o) { return o.getComponent<RectTransform>()->localToCanvas().apply({0, 0}); }

struct UiScene {
  test::TestRuntime rt;
  SceneObject* canvas = nullptr;

  UiScene() {
    rt.scene().beginBatch();
    canvas = &rt.scene().createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>().stretchToParent();
  }
  /// Closes the batch opened by the constructor: create and enable hooks run now.
  void build() { rt.scene().endBatch(); }

  SceneObject& object(const std::string& name, SceneObject* parent = nullptr) {
    return rt.scene().createObject(name, parent);
  }
  /// An image that takes hits, placed by its lower-left corner within its parent.
  SceneObject& box(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = rt.scene().createObject(name, parent ? parent : canvas);
    o.addComponent<RectTransform>().place({0, 0}, pos, size);
    o.addComponent<Image>();
    return o;
  }
  /// A label that takes hits (labels pass the pointer through by default).
  Text& label(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = rt.scene().createObject(name, parent ? parent : canvas);
    o.addComponent<RectTransform>().place({0, 0}, pos, size);
    Text& t = o.addComponent<Text>();
    t.raycastTarget = true;
    t.text = name;
    return t;
  }
  BusVehicle& vehicle(const std::string& name = "Vehicle") { return object(name).addComponent<BusVehicle>(); }

  void frame() { rt.frame(1.0f / 60); }
  void press(Vec2 p, int button = 0) {
    rt.input().queueMouseButton(button, true, p);
    frame();
  }
  void release(Vec2 p, int button = 0) {
    rt.input().queueMouseButton(button, false, p);
    frame();
  }
  void click(Vec2 p, int button = 0) {
    press(p, button);
    release(p, button);
  }
  void key(int code) {
    rt.input().queueKeyDown(code);
    frame();
    rt.input().queueKeyUp(code);
  }
};

}  // namespace g51::controls_test
