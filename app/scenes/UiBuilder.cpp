/*
 * Assembles widgets from a few layers: screen and rect create a child object with its rectangle,
 * panel and label put an image or text on a rect, and button, toggle and meter combine those with
 * a control. Children are created after their parent, which is passed in by reference. The builder
 * holds only a pointer to the scene, so the scene must outlive it. Changing a lower layer
 * therefore alters the widgets built on it.
 */
#include "app/scenes/UiBuilder.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace g51 {

SceneObject& UiBuilder::canvas(const std::string& name, int sortingOrder) {
  SceneObject& o = scene_->createObject(name);
  o.addComponent<Canvas>().sortingOrder = sortingOrder;
  o.addComponent<RectTransform>().stretchToParent();
  return o;
}

SceneObject& UiBuilder::screen(SceneObject& parent, const std::string& name) {
  SceneObject& o = scene_->createObject(name, &parent);
  o.addComponent<RectTransform>().stretchToParent();
  return o;
}

SceneObject& UiBuilder::rect(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  SceneObject& o = scene_->createObject(name, &parent);
  o.addComponent<RectTransform>().place(anchor, pos, size);
  return o;
}

Image& UiBuilder::panel(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                        Color color, bool blocks, const std::string& sprite) {
  SceneObject& o = rect(parent, name, anchor, pos, size);
  Image& img = o.addComponent<Image>();
  img.color = color;
  img.sprite = sprite;
  // Decorative parts pass false here so that the control beneath them, or whatever lies behind a
  // meter, gets the touch.
  img.raycastTarget = blocks;
  return img;
}

Image& UiBuilder::backdrop(SceneObject& parent, const std::string& name, Color color) {
  SceneObject& o = screen(parent, name);
  Image& img = o.addComponent<Image>();
  img.color = color;
  return img;
}

Text& UiBuilder::label(SceneObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                       Vec2 pos, Vec2 size, float fontSize, TextAlign align, Color color, bool bold) {
  SceneObject& o = rect(parent, name, anchor, pos, size);
  Text& t = o.addComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.alignment = align;
  t.color = color;
  t.bold = bold;
  return t;
}

Button& UiBuilder::button(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                          Vec2 pos, Vec2 size, Color color, float fontSize) {
  // Image and Button share one object, and panel's default of blocking pointer hits is what makes
  // the whole rectangle pressable.
  Image& img = panel(parent, name, anchor, pos, size, color);
  Button& b = img.object().addComponent<Button>();
  b.targetGraphic = &img;
  b.pressedColor = Color{0.72f, 0.72f, 0.72f, 1};  // a clear "pushed" look under a finger
  SceneObject& cap = screen(img.object(), "Caption");
  Text& t = cap.addComponent<Text>();
  t.text = caption;
  t.fontSize = fontSize;
  t.bold = true;
  t.color = UiTheme::text();
  return b;
}

Toggle& UiBuilder::toggle(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                          Vec2 pos, Vec2 size, bool on) {
  Image& box = panel(parent, name, anchor, pos, size, UiTheme::panel());
  Toggle& t = box.object().addComponent<Toggle>();
  t.targetGraphic = &box;
  // Leaves 12 units above and below the lamp: a 76-high toggle gets a 52-unit lamp. The height
  // must exceed 24 or the size is not positive.
  const float lamp = size.y - 24;
  panel(box.object(), "Lamp", Anchor::left, {12, 0}, {lamp, lamp}, UiTheme::track(), false, "circle");
  // Same place and size as the dim lamp, so hiding this green one uncovers the unlit look.
  Image& check = panel(box.object(), "Check", Anchor::left, {12, 0}, {lamp, lamp}, UiTheme::green(), false, "circle");
  t.graphic = &check.object();
  // The caption starts 12 units after the lamp and ends 8 before the right edge: in a 300 by 76
  // box it starts at 76 and is 216 wide, ending at 292.
  label(box.object(), "Caption", caption, Anchor::left, {lamp + 24, 0}, {size.x - lamp - 32, size.y}, 24,
        TextAlign::MiddleLeft, UiTheme::text(), true);
  t.setIsOnWithoutNotify(on);
  // The starting state is set without notifying listeners, and the check is switched here
  // explicitly so the lamp agrees with it from the start.
  check.object().setActive(on);
  return t;
}

Slider& UiBuilder::meter(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color fill) {
  Image& track = panel(parent, name, anchor, pos, size, UiTheme::track(), false);
  Slider& s = track.object().addComponent<Slider>();
  s.interactable = false;
  s.disabledColor = Color::white();  // a meter is never "greyed out"
  s.targetGraphic = &track;
  SceneObject& f = screen(track.object(), "Fill");
  Image& img = f.addComponent<Image>();
  img.color = fill;
  img.sprite = "round";
  img.raycastTarget = false;
  // The slider drives this rectangle; screen has already added it, so the lookup finds one.
  s.fillRect = f.getComponent<RectTransform>();
  s.setRange(0, 1);
  s.setValueWithoutNotify(0);
  return s;
}

}  // namespace g51
