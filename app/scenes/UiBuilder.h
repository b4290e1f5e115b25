#pragma once
// Builds the game's UI widgets in one look: rounded dark panels, big flat buttons with bold
// captions, meters, switches. Sizes are canvas units of the 1280x720 reference layout, and
// every widget is placed against an anchor of its parent so the layout holds on wider
// screens. Touch targets are at least kThumbSize both ways: 7 mm on a 6.5-inch 20:9 phone,
// the widest and so the smallest-unit screen the game lays out for.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/ui/Text.h"

namespace g51 {

class Button;
class Image;
class Scene;
class SceneObject;
class Slider;
class Toggle;

/// The palette every screen shares.
struct UiTheme {
  static Color panel() { return {0.07f, 0.09f, 0.13f, 0.82f}; }
  static Color panelSolid() { return Color::hex("#161C27"); }
  static Color dim() { return {0.0f, 0.0f, 0.0f, 0.55f}; }
  static Color text() { return Color::white(); }
  static Color muted() { return Color::hex("#AEB9CC"); }
  static Color gold() { return Color::hex("#FFC933"); }
  static Color blue() { return Color::hex("#2E7CF6"); }
  static Color green() { return Color::hex("#27B36A"); }
  static Color orange() { return Color::hex("#F28C28"); }
  static Color red() { return Color::hex("#E04B3A"); }
  static Color grey() { return Color::hex("#3B4658"); }
  static Color track() { return {1.0f, 1.0f, 1.0f, 0.16f}; }
};

/// Anchor points, (0, 0) bottom-left to (1, 1) top-right.
struct Anchor {
  static constexpr Vec2 bottomLeft{0, 0}, bottom{0.5f, 0}, bottomRight{1, 0};
  static constexpr Vec2 left{0, 0.5f}, center{0.5f, 0.5f}, right{1, 0.5f};
  static constexpr Vec2 topLeft{0, 1}, top{0.5f, 1}, topRight{1, 1};
};

class UiBuilder {
 public:
  /// Canvas units: the canvas is 720 high on every phone from 16:9 to 20:9 (67.7 mm on
  /// that 20:9 phone), and taller at 4:3, where a unit is larger.
  static constexpr float kThumbSize = 76;
  explicit UiBuilder(Scene& scene) : scene_(&scene) {}

  /// A root canvas filling the screen.
  SceneObject& canvas(const std::string& name, int sortingOrder);
  /// An empty layout object filling its parent (a screen that is shown or hidden whole).
  SceneObject& screen(SceneObject& parent, const std::string& name);
  /// An object with a rectangle placed at `anchor` (position relative to it, pivot there too).
  SceneObject& rect(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
  /// A filled rectangle ("round" corners by default) that takes pointer hits when `blocks`.
  Image& panel(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
               Color color, bool blocks = true, const std::string& sprite = "round");
  /// A full-parent rectangle (backdrops, the black cover).
  Image& backdrop(SceneObject& parent, const std::string& name, Color color);
  Text& label(SceneObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
              Vec2 pos, Vec2 size, float fontSize, TextAlign align = TextAlign::MiddleCenter,
              Color color = UiTheme::text(), bool bold = false);
  /// A button with a centred bold caption in a child named "Caption".
  Button& button(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                 Vec2 pos, Vec2 size, Color color, float fontSize = 30);
  /// A switch: a dark box with a caption and a lit lamp (child "Check") shown while on.
  Toggle& toggle(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                 Vec2 pos, Vec2 size, bool on);
  /// A horizontal bar meter (0..1) that ignores the pointer; the fill is child "Fill".
  Slider& meter(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color fill);

  Scene& scene() const { return *scene_; }

 private:
  Scene* scene_;
};

}  // namespace g51
