#pragma once
// The kit's own look on top of UiBuilder: a dark instrument-panel palette and the widgets the
// dialogs are made of (sliders that take the pointer, dropdowns, text fields, dialog frames).
// Sizes are canvas units of the 1280x720 reference layout.
#include <string>
#include <vector>

#include "app/scenes/UiBuilder.h"

namespace g51 {

class Dropdown;
class InputField;
class ToggleGroup;

/// Colours of the instrument cluster and the kit's panels.
struct KitTheme {
  static Color panel() { return {0.06f, 0.07f, 0.09f, 0.86f}; }
  static Color dialog() { return {0.07f, 0.08f, 0.10f, 0.98f}; }
  static Color bezel() { return Color::hex("#2B3038"); }
  static Color face() { return Color::hex("#101317"); }
  static Color slot() { return Color::hex("#1B1F25"); }
  static Color text() { return Color::hex("#E6E6E6"); }
  static Color muted() { return Color::hex("#8A94A3"); }
  static Color accent() { return Color::hex("#FF8A1F"); }
  static Color needle() { return Color::hex("#FF5A1F"); }
  static Color red() { return Color::hex("#E53935"); }
  static Color amber() { return Color::hex("#FFB300"); }
  static Color green() { return Color::hex("#43A047"); }
  static Color blue() { return Color::hex("#1E88E5"); }
  static Color track() { return {1, 1, 1, 0.12f}; }
};

class KitWidgets {
 public:
  explicit KitWidgets(UiBuilder& ui) : ui_(&ui) {}

  UiBuilder& ui() const { return *ui_; }

  /// A dialog centred on the canvas with a title and a close mark "closeItem" (top right);
  /// a CloseOnKeyOrClick on the root closes it on Escape or a click on the mark. Built
  /// hidden: the menu overlay shows it.
  SceneObject& dialog(SceneObject& canvas, const std::string& name, const std::string& title, Vec2 size);
  /// UiBuilder's switch with its caption at `fontSize`, for rows of small switches.
  Toggle& toggle(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                 Vec2 size, bool on, float fontSize = 18);
  /// A section heading inside a dialog.
  Text& heading(SceneObject& parent, const std::string& text, Vec2 anchor, Vec2 pos, float width);
  /// A slider the pointer drags: track, fill ("Fill") and a round handle ("Handle").
  Slider& slider(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, float min, float max,
                 float value);
  /// A caption on the left, a slider and its value (a ShowValueFromSlider label with
  /// `format`) on the right, in one row "<name>Row"; `widths` = (row, caption).
  Slider& sliderRow(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                    Vec2 widths, float min, float max, float value, const std::string& format);
  /// A box showing the selected option; a click steps to the next one.
  Dropdown& dropdown(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                     std::vector<std::string> options);
  InputField& inputField(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                         const std::string& text);
  /// A group on `owner`; toggles join it with toggle.setGroup().
  ToggleGroup& group(SceneObject& owner, bool allowSwitchOff);
  /// A filled bar image (`name`) over a dim track, filling from `fillOrigin` (Horizontal:
  /// 0 from the left, 1 from the right). Starts empty.
  Image& bar(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
             int fillOrigin);

 private:
  UiBuilder* ui_;
};

}  // namespace g51
