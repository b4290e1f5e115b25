/*
 * Each frame compares three stored numbers with the ones last drawn and rewrites labels, colours
 * and hints only when one differs. A press on a car that is still too dear takes a second path: it
 * fills that car's message and starts a countdown, which the frame update runs down before hiding
 * the messages. List entries are looked up so that a missing one gives null, and that part of the
 * panel is simply left undrawn.
 */
#include "game/garage/GarageFeedback.h"

#include "game/SceneRefs.h"
#include "game/progress/CarProgress.h"
#include "game/progress/PrefKeys.h"
#include "platform/core/Bindings.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace g51 {

namespace {

template <class T>
T* at(const std::vector<Ref<T>>& v, int i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)].get() : nullptr;
}

void showMessage(Text* m, bool shown) {
  SceneObject& o = m->object();
  (o.parent() ? *o.parent() : o).setActive(shown);
}

}  // namespace

void GarageFeedback::registerBindings(Bindings& b) { b.add<GarageFeedback>("BuyPressed", &GarageFeedback::BuyPressed); }

// The ownership and selection read from the store are limited to 0..3, so -1 never matches them
// and the first update after enabling always redraws.
void GarageFeedback::onEnable() { lastStars_ = lastBought_ = lastSelected_ = -1; }

void GarageFeedback::BuyPressed(int car) {
  PrefStore& prefs = runtime().prefs();
  if (car < 0 || car >= CarProgress::kCarCount || car <= CarProgress::boughtCar(prefs)) return;
  // Car 2 costs 30 stars, so a wallet of 12 gives 18 missing.
  const long long missing = CarProgress::price(car) - prefs.read(PrefKeys::Stars);
  if (missing <= 0) return;
  if (Text* m = at(messages, car)) {
    m->text = "Collect " + std::to_string(missing) + " more \u2605 to buy it";
    showMessage(m, true);
    messageLeft_ = kMessageSeconds;
  }
}

void GarageFeedback::onUpdate() {
  if (messageLeft_ > 0) {
    // Unscaled: the garage may sit behind a pause, and the note should still go.
    messageLeft_ -= runtime().time().unscaledDeltaTime();
    // One countdown serves all cars: a second refusal restarts it, and every message then goes at
    // the same moment.
    if (messageLeft_ <= 0)
      for (const Ref<Text>& m : messages)
        if (m) showMessage(m, false);
  }
  PrefStore& prefs = runtime().prefs();
  const long long stars = prefs.read(PrefKeys::Stars), bought = CarProgress::boughtCar(prefs),
                  selected = CarProgress::selectedCar(prefs);
  if (stars == lastStars_ && bought == lastBought_ && selected == lastSelected_) return;
  lastStars_ = stars, lastBought_ = bought, lastSelected_ = selected;
  redraw();
}

void GarageFeedback::redraw() {
  for (int i = 0; i < CarProgress::kCarCount; ++i) {
    const bool owned = i <= lastBought_;
    if (Text* price = at(priceLabels, i))
      price->text = i == 0 ? "Starter car" : owned ? "Owned" : "Costs " + std::to_string(CarProgress::price(i)) + " \u2605";
    const bool affordable = lastStars_ >= CarProgress::price(i);
    if (Image* face = at(buyFaces, i)) face->color = affordable ? buyColor : shortColor;
    if (Text* caption = at(buyCaptions, i)) caption->color = affordable ? buyTextColor : shortTextColor;
    // Once the car is owned, its shortage note goes at once instead of waiting for the countdown.
    if (owned)
      if (Text* m = at(messages, i)) showMessage(m, false);
  }
  const size_t selected = static_cast<size_t>(lastSelected_);
  // Without a name for the selected car, the hints keep the text they had.
  const std::string name = selected < carNames.size() ? carNames[selected] : std::string();
  for (const Ref<Text>& hint : driveHints)
    if (hint && !name.empty()) hint->text = name;
}

}  // namespace g51
