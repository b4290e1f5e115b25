/*
 * Turns random rolls into mouse, touch, key, tilt and text input for the current runtime. One call
 * of act picks one kind of input, or none, and leaves widget clicks to clickWidget; each path that
 * sends something ends in note, which counts it and keeps it for the failure report. The held
 * mouse state and the list of held touches carry over between calls, so a press can span many
 * frames.
 */
#include "tests/reliability/Monkey.h"

#include <cmath>
#include <limits>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace g51 {

void Monkey::note(const std::string& what) {
  ++inputs_;
  recent_.push_back("frame " + std::to_string(rt_->time().frameCount()) + ": " + what);
  if (recent_.size() > 12) recent_.erase(recent_.begin());
}

std::string Monkey::recent() const {
  std::string s;
  for (auto& r : recent_) s += "  " + r + "\n";
  return s;
}

// Press and release are queued together at the widget's centre, before the next frame runs. With
// no usable widget nothing is queued or counted.
void Monkey::clickWidget() {
  std::vector<Selectable*> widgets;
  for (auto* w : rt_->scene().findComponents<Selectable>())
    if (w->isActiveAndEnabled() && w->object().getComponent<RectTransform>()) widgets.push_back(w);
  if (widgets.empty()) return;
  Selectable* w = widgets[static_cast<size_t>(random_.rangeInt(0, static_cast<int>(widgets.size())))];
  Vec2 p = w->object().getComponent<RectTransform>()->canvasCenter();
  rt_->input().queueMouseButton(0, true, p);
  rt_->input().queueMouseButton(0, false, p);
  note("click " + w->object().name());
}

void Monkey::act() {
  Input& in = rt_->input();
  Vec2 canvas = rt_->screen().canvasSize();
  auto randomPoint = [&] { return Vec2{random_.range(-20, canvas.x + 20), random_.range(-20, canvas.y + 20)}; };
  // Of the 100 possible rolls, 30 do nothing, 20 click a widget, 8 press or release, 4 move the
  // mouse, 10 touch, 14 use a key, 10 tilt and 4 type.
  int roll = random_.rangeInt(0, 100);
  if (roll < 30) return;  // quiet frames let delayed calls and drives play out
  if (roll < 50) {
    clickWidget();
  } else if (roll < 58) {
    Vec2 p = randomPoint();
    in.queueMouseButton(random_.rangeInt(0, 3), !mouseHeld_, p);
    mouseHeld_ = !mouseHeld_;
    note(std::string(mouseHeld_ ? "press" : "release") + " at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
  } else if (roll < 62) {
    in.queueMouseMove(randomPoint());
    note("mouse move");
  } else if (roll < 72) {
    int id = random_.rangeInt(0, 5);
    // An id already in touches_ is lifted and a new one put down, so each id alternates between
    // down and up.
    bool down = std::find(touches_.begin(), touches_.end(), id) == touches_.end();
    Vec2 p = randomPoint();
    in.queueTouch(id, down, p);
    if (down) touches_.push_back(id);
    else touches_.erase(std::find(touches_.begin(), touches_.end(), id));
    note("touch " + std::to_string(id) + (down ? " down" : " up"));
  } else if (roll < 86) {
    static const int keys[] = {Key::Escape, 'p', 'w', 'a', 's', 'd', 'q', 'e', 'r', 'c', Key::Up, Key::Down,
                               Key::Left, Key::Right, Key::Space, Key::LeftShift, Key::Return, Key::Backspace};
    int k = keys[random_.rangeInt(0, static_cast<int>(std::size(keys)))];
    if (random_.rangeInt(0, 2) == 0) in.queueKeyDown(k);
    else in.queueKeyUp(k);
    note("key " + std::to_string(k));
  } else if (roll < 96) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    float pick = random_.range(0, 1);
    // A pick of 0.05 gives a NaN axis, 0.15 an x of up to 100 either way, and 0.5 a reading within
    // 1.5 on each axis.
    Vec3 g = pick < 0.1f   ? Vec3{nan, 0, -1}
             : pick < 0.2f ? Vec3{random_.range(-20, 20) * 5, -20, 20}
                           : Vec3{random_.range(-1.5f, 1.5f), random_.range(-1.5f, 1.5f), random_.range(-1.5f, 1.5f)};
    in.setAcceleration(g);
    note("tilt");
  } else {
    in.queueText(std::string(1, static_cast<char>('a' + random_.rangeInt(0, 26))));
    note("type");
  }
}

}  // namespace g51
