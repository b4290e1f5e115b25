/*
 * Assembles the kit's dialogs and controls from UiBuilder panels and labels, adds the interactive
 * component to them and wires its references. Each builder puts its objects under the parent it is
 * given and returns the piece the caller goes on to use: the component for a control, the root
 * object for a dialog, the fill image for a bar. Nothing is kept here between calls except the
 * UiBuilder pointer, which must outlive this object's use. Start values of sliders and dropdowns
 * are set without notifying, so building a dialog does not set off its own change handlers.
 */
#include "app/scenes/KitWidgets.h"

#include "platform/core/Scene.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "vehicle_ui/menus/CloseOnKeyOrClick.h"
#include "vehicle_ui/menus/ShowValueFromSlider.h"

namespace g51 {

SceneObject& KitWidgets::dialog(SceneObject& canvas, const std::string& name, const std::string& title, Vec2 size) {
  UiBuilder& ui = *ui_;
  // Opaque enough that the instruments under it do not show through its text.
  Image& frame = ui.panel(canvas, name, Anchor::center, {0, -6}, size, KitTheme::dialog());
  SceneObject& root = frame.object();
  Image& bar = ui.panel(root, "TitleBar", Anchor::top, {0, 0}, {size.x, 48}, KitTheme::bezel(), false);
  // The 90 units taken off the width are the 20 of left inset plus 70 kept clear for the close
  // mark, which needs 44 (36 wide, 8 in from the edge).
  ui.label(bar.object(), "Title", title, Anchor::left, {20, 0}, {size.x - 90, 40}, 24, TextAlign::MiddleLeft,
           KitTheme::text(), true);
  // The close mark must be what a click hits, so its cross lets the pointer through.
  Image& mark = ui.panel(root, "closeItem", Anchor::topRight, {-8, -6}, {36, 36}, KitTheme::red());
  ui.label(mark.object(), "Cross", "\xC3\x97", Anchor::center, {0, 2}, {36, 36}, 28, TextAlign::MiddleCenter,
           Color::white(), true);
  auto& closer = root.addComponent<CloseOnKeyOrClick>();
  // The closer watches the mark's object, not the cross label on it.
  closer.closeItem = &mark.object();
  // Switched off last, once the frame, its title and the closer are in place; callers can still
  // add content to the hidden root.
  root.setActive(false);
  return root;
}

Toggle& KitWidgets::toggle(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                           Vec2 pos, Vec2 size, bool on, float fontSize) {
  Toggle& t = ui_->toggle(parent, name, caption, anchor, pos, size, on);
  // The label is found by its child name "Caption"; without such a child or its Text, the toggle
  // keeps the size UiBuilder gave it.
  if (SceneObject* c = t.object().findChild("Caption"))
    if (auto* label = c->getComponent<Text>()) label->fontSize = fontSize;
  return t;
}

Text& KitWidgets::heading(SceneObject& parent, const std::string& text, Vec2 anchor, Vec2 pos, float width) {
  return ui_->label(parent, "Heading", text, anchor, pos, {width, 30}, 20, TextAlign::MiddleLeft, KitTheme::accent(),
                    true);
}

Slider& KitWidgets::slider(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, float min,
                           float max, float value) {
  UiBuilder& ui = *ui_;
  Image& track = ui.panel(parent, name, anchor, pos, size, KitTheme::track());
  // The Slider sits on the track's own object, so looking up `name` finds the control itself.
  Slider& s = track.object().addComponent<Slider>();
  s.targetGraphic = &track;
  SceneObject& fill = ui.screen(track.object(), "Fill");
  Image& fillImage = fill.addComponent<Image>();
  fillImage.color = KitTheme::accent();
  fillImage.sprite = "round";
  // The fill covers part of the track and must not catch the pointer in its place.
  fillImage.raycastTarget = false;
  s.fillRect = fill.getComponent<RectTransform>();
  Image& handle = ui.panel(track.object(), "Handle", Anchor::left, {0, 0}, {size.y + 8, size.y + 8}, Color::white(),
                           false, "circle");
  auto* handleRect = handle.object().getComponent<RectTransform>();
  // Pivoted on its middle, so the handle is centred on the slider's position instead of hanging to
  // one side of it.
  handleRect->pivot = {0.5f, 0.5f};
  handleRect->anchoredPosition = {0, 0};
  s.handleRect = handleRect;
  // Range before value, so the value is set against its final limits.
  s.setRange(min, max);
  s.setValueWithoutNotify(value);
  return s;
}

Slider& KitWidgets::sliderRow(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                              Vec2 pos, Vec2 widths, float min, float max, float value, const std::string& format) {
  UiBuilder& ui = *ui_;
  const float width = widths.x, captionW = widths.y, valueW = 44;
  SceneObject& row = ui.rect(parent, name + "Row", anchor, pos, {width, 30});
  ui.label(row, "Caption", caption, Anchor::left, {0, 0}, {captionW, 30}, 18, TextAlign::MiddleLeft, KitTheme::text());
  // The slider gets what the caption and value leave, less 24 for gaps. A 400 wide row with a 150
  // caption gives 182: it runs from 158 to 340, 16 short of the value at 356.
  Slider& s = slider(row, name, Anchor::left, {captionW + 8, 0}, {width - captionW - valueW - 24, 12}, min, max, value);
  Text& shown = ui.label(row, name + "Value", "", Anchor::right, {0, 0}, {valueW, 30}, 18, TextAlign::MiddleRight,
                         KitTheme::muted());
  auto& show = shown.object().addComponent<ShowValueFromSlider>();
  show.slider = &s;
  show.format = format;
  return s;
}

Dropdown& KitWidgets::dropdown(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                               std::vector<std::string> options) {
  UiBuilder& ui = *ui_;
  Image& box = ui.panel(parent, name, anchor, pos, size, KitTheme::slot());
  Dropdown& d = box.object().addComponent<Dropdown>();
  d.targetGraphic = &box;
  // Of the 44 taken off, 12 are the left inset and 32 keep the text clear of the arrow, which
  // reaches 26 in from the right.
  d.captionText = &ui.label(box.object(), "Caption", "", Anchor::left, {12, 0}, {size.x - 44, size.y}, 18,
                            TextAlign::MiddleLeft, KitTheme::text());
  Image& arrow = ui.panel(box.object(), "Arrow", Anchor::right, {-10, 0}, {16, 16}, KitTheme::muted(), false, "arrow");
  arrow.object().setLocalEulerAngles({0, 0, -90});  // pointing down: "more below"
  d.setOptions(std::move(options));
  // Set after the options, so that index 0 refers to the first of them.
  d.setValueWithoutNotify(0);
  return d;
}

InputField& KitWidgets::inputField(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                                   const std::string& text) {
  UiBuilder& ui = *ui_;
  Image& box = ui.panel(parent, name, anchor, pos, size, KitTheme::slot());
  InputField& f = box.object().addComponent<InputField>();
  f.targetGraphic = &box;
  f.textComponent = &ui.label(box.object(), "Text", "", Anchor::left, {10, 0}, {size.x - 20, size.y}, 18,
                              TextAlign::MiddleLeft, KitTheme::text());
  // Needs textComponent set first, so the field already has its label when the text arrives.
  f.setText(text);
  return f;
}

ToggleGroup& KitWidgets::group(SceneObject& owner, bool allowSwitchOff) {
  // Adds a new group on each call, so call it once per owner and share the result.
  ToggleGroup& g = owner.addComponent<ToggleGroup>();
  g.allowSwitchOff = allowSwitchOff;
  return g;
}

Image& KitWidgets::bar(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                       int fillOrigin) {
  UiBuilder& ui = *ui_;
  Image& track = ui.panel(parent, name + "Track", anchor, pos, size, KitTheme::track(), false, "");
  // The fill carries the plain `name` and the track the suffixed one, so a lookup by `name`
  // reaches the part that moves.
  SceneObject& o = ui.screen(track.object(), name);
  Image& fill = o.addComponent<Image>();
  fill.color = color;
  fill.raycastTarget = false;
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillOrigin = fillOrigin;
  fill.setFillAmount(0);
  return fill;
}

}  // namespace g51
