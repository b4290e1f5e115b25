/*
 * Turns queued keyboard, mouse and touch events into one state per frame. The queue functions only
 * append; beginFrame() first clears last frame's edges, then replays the queue in arrival order,
 * and last rebuilds the pointer list that readers see. Held state carries over between frames,
 * while down and up marks last for one. Acceleration skips the queue and takes effect at once.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace g51 {

namespace {
bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
void addUnique(std::vector<int>& v, int x) {
  if (!contains(v, x)) v.push_back(x);
}
void erase(std::vector<int>& v, int x) { v.erase(std::remove(v.begin(), v.end(), x), v.end()); }
}  // namespace

bool Input::keyDown(int key) const { return contains(keysDown_, key); }
bool Input::keyHeld(int key) const { return contains(keysHeld_, key); }
bool Input::keyUp(int key) const { return contains(keysUp_, key); }
bool Input::pointerButtonDown(int button) const { return contains(mouseButtonsDown_, button); }
bool Input::pointerButtonHeld(int button) const { return contains(mouseButtonsHeld_, button); }

bool Input::primaryPressDown() const {
  if (pointerButtonDown(0)) return true;
  return std::any_of(touches_.begin(), touches_.end(), [](const Pointer& t) { return t.pressedThisFrame; });
}

// The result points into pointers_, which beginFrame() rebuilds, so it must not be kept across
// frames. Null means no such pointer this frame.
const Pointer* Input::pointer(int id) const {
  for (auto& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

void Input::queueKeyDown(int key) { queue_.push_back({Queued::KeyDown, key, true, {}}); }
void Input::queueKeyUp(int key) { queue_.push_back({Queued::KeyUp, key, false, {}}); }
void Input::queueMouseMove(Vec2 p) { queue_.push_back({Queued::MouseMove, 0, false, p}); }
void Input::queueMouseButton(int button, bool down, Vec2 p) {
  queue_.push_back({Queued::MouseButton, button, down, p});
}
void Input::queueTouch(int id, bool down, Vec2 p) { queue_.push_back({Queued::Touch, id, down, p}); }
void Input::queueTouchMove(int id, Vec2 p) { queue_.push_back({Queued::TouchMove, id, false, p}); }
void Input::queueText(const std::string& utf8) { pendingText_ += utf8; }

void Input::setAcceleration(const Vec3& g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) return;
  constexpr float kLimit = 20.0f;
  acceleration_ = {std::clamp(g.x, -kLimit, kLimit), std::clamp(g.y, -kLimit, kLimit),
                   std::clamp(g.z, -kLimit, kLimit)};
}

void Input::releaseAll() {
  // Events still waiting are dropped too; a queued key down would otherwise hold the key again at
  // the next beginFrame().
  queue_.clear();
  for (int k : keysHeld_) addUnique(keysUp_, k);
  keysHeld_.clear();
  mouseButtonsHeld_.clear();
  mouse_.held = false;
  touches_.clear();
}

void Input::beginFrame() {
  keysDown_.clear();
  keysUp_.clear();
  mouseButtonsDown_.clear();
  mouse_.pressedThisFrame = mouse_.releasedThisFrame = mouse_.releasedBeforePress = false;
  // Fingers lifted last frame are gone now.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Pointer& p) { return !p.held; }),
                 touches_.end());
  for (auto& t : touches_) t.pressedThisFrame = t.releasedThisFrame = t.releasedBeforePress = false;

  for (const Queued& q : queue_) {
    switch (q.kind) {
      case Queued::KeyDown:
        // Tested before the key joins the held list, so a repeated down while held is no new
        // press. Down and up in one frame set both marks and leave the key not held.
        if (!contains(keysHeld_, q.code)) addUnique(keysDown_, q.code);
        addUnique(keysHeld_, q.code);
        break;
      case Queued::KeyUp:
        if (contains(keysHeld_, q.code)) addUnique(keysUp_, q.code);
        erase(keysHeld_, q.code);
        break;
      case Queued::MouseMove:
        mouse_.position = q.position;
        mouseSeen_ = true;
        break;
      case Queued::MouseButton:
        mouse_.position = q.position;
        mouseSeen_ = true;
        if (q.down) {
          if (!contains(mouseButtonsHeld_, q.code)) addUnique(mouseButtonsDown_, q.code);
          addUnique(mouseButtonsHeld_, q.code);
          // With the button held from an earlier frame, up then down sets this flag; down then up,
          // a plain click, does not.
          if (mouse_.releasedThisFrame && !mouse_.pressedThisFrame) mouse_.releasedBeforePress = true;
          mouse_.pressedThisFrame = true;
          mouse_.button = q.code;
        } else {
          if (contains(mouseButtonsHeld_, q.code)) {
            mouse_.releasedThisFrame = true;
            mouse_.releasePosition = q.position;
            mouse_.button = q.code;
          }
          erase(mouseButtonsHeld_, q.code);
        }
        // Stays true while any button is down: with 0 and 1 held, letting go of 1 marks a release
        // but keeps the pointer held.
        mouse_.held = !mouseButtonsHeld_.empty();
        break;
      case Queued::Touch: {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Pointer& p) { return p.id == q.code; });
        if (q.down) {
          if (it == touches_.end()) {
            Pointer t;
            t.id = q.code;
            t.position = q.position;
            t.held = t.pressedThisFrame = true;
            touches_.push_back(t);
          } else if (!it->held) {
            // Lifted and put down again within the frame.
            it->position = q.position;
            it->held = true;
            if (it->releasedThisFrame) it->releasedBeforePress = true;
            it->pressedThisFrame = true;
          }
        } else if (it != touches_.end() && it->held) {
          // The lifted finger stays in the list for the rest of this frame, so readers can see the
          // release; the next beginFrame() removes it.
          it->position = q.position;
          it->held = false;
          it->releasedThisFrame = true;
          it->releasePosition = q.position;
        }
        break;
      }
      case Queued::TouchMove:
        for (auto& t : touches_)
          if (t.id == q.code) t.position = q.position;
        break;
    }
  }
  queue_.clear();
  typedText_ = std::move(pendingText_);
  // A moved-from string has unspecified contents, so it is cleared before new text is appended.
  pendingText_.clear();

  std::sort(touches_.begin(), touches_.end(), [](const Pointer& a, const Pointer& b) { return a.id < b.id; });
  pointers_.clear();
  // Before the first mouse event there is no mouse entry, so a touch-only device reports fingers
  // alone.
  if (mouseSeen_) pointers_.push_back(mouse_);
  for (auto& t : touches_) pointers_.push_back(t);
}

}  // namespace g51
