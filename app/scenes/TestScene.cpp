/*
 * Builds a tiny scene around a counter whose value lives in the preference store, not in the
 * component. A click on the button names Add, which writes the new count and then refreshes the
 * label by reading the store back. The scene's remaining objects are bare, with no components
 * added here.
 */
#include "app/scenes/TestScene.h"

#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace g51 {

// These strings are what bound calls look up, so the "Add" given to the button below has to match
// the one here.
void TestCounter::registerBindings(Bindings& b) {
  b.add<TestCounter>("Add", &TestCounter::Add);
  b.add<TestCounter>("Reveal", &TestCounter::Reveal);
}

void TestCounter::Add(int n) {
  PrefStore& p = runtime().prefs();
  p.write("count", p.read("count") + n);
  refresh();
}

void TestCounter::Reveal(bool show) {
  // The builder leaves this object inactive, so a search limited to active objects could not bring
  // it back. If none is found, nothing happens.
  if (auto* o = scene().find("Hidden", true)) o->setActive(show);
}

void TestCounter::onStart() { refresh(); }

void TestCounter::refresh() {
  if (label) label->text = "count " + std::to_string(runtime().prefs().read("count"));
}

void buildTestScene(Scene& scene) {
  SceneObject& canvas = scene.createObject("Canvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<RectTransform>().stretchToParent();

  SceneObject& labelObj = scene.createObject("CountText", &canvas);
  labelObj.addComponent<RectTransform>().place({0.5f, 1}, {0, -60}, {400, 60});
  Text& label = labelObj.addComponent<Text>();

  SceneObject& logic = scene.createObject("Logic");
  TestCounter& counter = logic.addComponent<TestCounter>();
  // refresh skips a null label, so without this link the count would still be stored but never
  // shown.
  counter.label = &label;

  SceneObject& buttonObj = scene.createObject("AddButton", &canvas);
  buttonObj.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {240, 90});
  buttonObj.addComponent<Image>().color = Color::hex("#2E7D32");
  Button& button = buttonObj.addComponent<Button>();
  button.onClick.addCall(logic, TestCounter::kClassName, "Add", 1);
  SceneObject& caption = scene.createObject("AddButtonLabel", &buttonObj);
  caption.addComponent<RectTransform>().stretchToParent();
  caption.addComponent<Text>().text = "Add \"one\"\nline two";

  SceneObject& hidden = scene.createObject("Hidden");
  hidden.setActive(false);

  SceneObject& mover = scene.createObject("Mover");
  mover.setPosition({1, 2, 3});
  mover.setTag("Player");
  SceneObject& target = scene.createObject("Target");
  target.setPosition({10.25f, 0.5f, -4});
}

}  // namespace g51
