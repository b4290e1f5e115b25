/*
 * Holds the selected index and keeps the caption in step with it. Listeners are told after the
 * caption has changed.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/ui/Text.h"

namespace g51 {

// The copy drops the listeners, which belong to the original.
std::unique_ptr<Component> Dropdown::clone() const {
  auto d = std::make_unique<Dropdown>(*this);
  d->onValueChanged.clear();
  return d;
}

int Dropdown::clampIndex(int i) const {
  if (options_.empty()) return 0;
  return std::clamp(i, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::setOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // An index of 4 becomes 2 when three options are set, without an event.
  value_ = clampIndex(value_);
  refreshCaption();
}

void Dropdown::setValue(int index) {
  int c = clampIndex(index);
  if (c == value_) return;
  value_ = c;
  refreshCaption();
  onValueChanged.raise(value_);
}

void Dropdown::setValueWithoutNotify(int index) {
  value_ = clampIndex(index);
  refreshCaption();
}

void Dropdown::onPointerClick(const PointerEvent& e) {
  if (e.button != 0 || !interactable || options_.empty()) return;
  // With three options, index 2 steps to (2 + 1) % 3 = 0.
  setValue((value_ + 1) % static_cast<int>(options_.size()));
}

void Dropdown::refreshCaption() {
  if (captionText && !options_.empty()) captionText->text = options_[static_cast<size_t>(value_)];
}

}  // namespace g51
