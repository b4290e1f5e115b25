#pragma once
// The input configuration dialog: keyboard, gamepad or wheel (one of the three), the
// gamepad's and the wheel's device numbers and tuning, the force-feedback bars, the device
// debug panel and the message line. Only the keyboard drives: the others fall back to it.
namespace g51 {

class InputConfigDialog;
class SceneObject;
class UiBuilder;
struct KitSceneParts;

class KitInputDialogBuilder {
 public:
  static void build(UiBuilder& ui, KitSceneParts& parts);

 private:
  static void buildKeyboardColumn(UiBuilder& ui, SceneObject& root);
  static void buildGamepadColumn(UiBuilder& ui, SceneObject& root, InputConfigDialog& d);
  static void buildWheelColumn(UiBuilder& ui, SceneObject& root, InputConfigDialog& d, KitSceneParts& parts);
  static void buildDebugPanel(UiBuilder& ui, SceneObject& root, InputConfigDialog& d, KitSceneParts& parts);
};

}  // namespace g51
