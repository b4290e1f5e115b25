/*
 * Edits a line of text from each frame's typed characters while focused. A press takes the focus
 * and selects the object in the event system; each update checks that selection, so selecting
 * another object ends the edit. Typing and outside callers share setText, which limits, shows and
 * announces the text.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace g51 {

std::unique_ptr<Component> InputField::clone() const {
  auto f = std::make_unique<InputField>(*this);
  f->onValueChanged.clear();
  f->onEndEdit.clear();
  f->focused_ = false;
  return f;
}

void InputField::setText(const std::string& t) {
  std::string limited = t.size() > characterLimit ? t.substr(0, characterLimit) : t;
  if (limited == text_) return;
  text_ = limited;
  refresh();
  onValueChanged.raise(text_);
}

void InputField::activate() {
  if (!interactable) return;
  focused_ = true;
  if (attached()) runtime().events().setSelected(&object());
}

void InputField::deactivate() {
  // Clearing the flag before raising lets onEndEdit fire once per edit, even if a listener calls
  // back here.
  if (!focused_) return;
  focused_ = false;
  onEndEdit.raise(text_);
}

void InputField::onPointerPress(const PointerEvent& e) {
  Selectable::onPointerPress(e);
  activate();
}

void InputField::onUpdate() {
  if (!focused_) return;
  Runtime& rt = runtime();
  if (rt.events().selected() != &object()) {
    deactivate();
    return;
  }
  Input& in = rt.input();
  std::string t = text_;
  for (char ch : in.typedText())
    if (static_cast<unsigned char>(ch) >= 0x20 && t.size() < characterLimit) t.push_back(ch);
  if (in.keyDown(Key::Backspace) && !t.empty()) {
    // Drop one UTF-8 character, not one byte.
    size_t i = t.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
    // For "é" (bytes C3 A9), i steps back from A9 to C3 and both go.
    t.erase(i);
  }
  // Runs before the Return check, so onEndEdit carries this frame's typing.
  setText(t);
  if (in.keyDown(Key::Return) || in.keyDown(Key::Escape)) deactivate();
}

void InputField::onDisable() {
  Selectable::onDisable();
  deactivate();
}

void InputField::refresh() {
  if (textComponent) textComponent->text = text_;
}

}  // namespace g51
