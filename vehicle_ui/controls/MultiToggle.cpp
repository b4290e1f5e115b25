/*
 * Draws the switch from `state`: onUpdate compares it with the value last applied and, on a
 * change, sets lamp colour, caption and the visibility of overlay and body. Pointer handling runs
 * apart from that. Hovering only touches the hint label, and a press only raises onClick, so a
 * press alters the display only if a listener leads to a new state.
 */
#include "vehicle_ui/controls/MultiToggle.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/core/LiveRef.h"

namespace g51 {

// No State has the value -1, so the first update after enabling redraws even when the state is
// unchanged.
void MultiToggle::onEnable() { m_prevState = static_cast<State>(-1); }

void MultiToggle::onUpdate() {
  if (state == m_prevState) return;
  // Stored before the range test, so a bad value is rejected once and not every frame; going 2, 7,
  // 2 draws Enabled again on the return.
  m_prevState = state;
  // Unsigned, so negative values fail the range test too; the display keeps what it showed.
  if (static_cast<uint32_t>(state) > static_cast<uint32_t>(State::Active)) return;
  switch (state) {
    case State::Absent:
      SetImageColor(statusIcon, disabledColor);
      SetText(statusText, absentCaption, disabledColor);
      ShowImage(disabledImage, false);
      ShowImage(toggleButton, false);
      break;
    case State::Disabled:
      SetImageColor(statusIcon, disabledColor);
      SetText(statusText, offCaption, textColor);
      ShowImage(disabledImage, true);
      ShowImage(toggleButton, true);
      break;
    case State::Enabled:
      SetImageColor(statusIcon, enabledColor);
      SetText(statusText, onCaption, textColor);
      ShowImage(disabledImage, false);
      ShowImage(toggleButton, true);
      break;
    case State::Active:
      SetImageColor(statusIcon, activeColor);
      SetText(statusText, onCaption, textColor);
      ShowImage(disabledImage, false);
      ShowImage(toggleButton, true);
      break;
  }
}

void MultiToggle::onPointerEnter(const PointerEvent&) {
  if (!hint.empty()) SetText(hintText, hint);
}

void MultiToggle::onPointerLeave(const PointerEvent&) {
  if (!hint.empty()) SetText(hintText, "");
}

void MultiToggle::onPointerPress(const PointerEvent&) { onClick.raise(); }

void MultiToggle::SetImageColor(Image* image, const Color& color) {
  if (isLive(image)) image->color = color;
}

void MultiToggle::SetText(Text* label, const std::string& value, const Color& color) {
  if (!isLive(label)) return;
  label->text = value;
  label->color = color;
}

void MultiToggle::SetText(Text* label, const std::string& value) {
  if (isLive(label)) label->text = value;
}

void MultiToggle::ShowImage(Image* image, bool show) {
  // Switches the object holding the image, not just the Image component.
  if (isLive(image)) image->object().setActive(show);
}

}  // namespace g51
