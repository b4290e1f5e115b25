#include "game/drive/ViewerRange.h"

#include "game/drive/AnimationScript.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace g51 {

namespace {
constexpr size_t kLooksPerFrame = 4;
}

ViewerRange& ViewerRange::of(SceneObject& viewer) {
  if (auto* range = viewer.getComponent<ViewerRange>()) return *range;
  return viewer.addComponent<ViewerRange>();
}

void ViewerRange::adopt(AnimationScript& member) {
  members_.push_back({&member, {}, -1});
  look(members_.back());
}

void ViewerRange::look(Member& m) {
  AnimationScript* a = m.script;
  if (!a) return;
  // Held only while the script still measures from this viewer and its cycles can be caught up
  // in one step; any other is stepped every frame and decides for itself, as on its own.
  const SceneObject* v = a->viewer;
  m.within2 = v == &object() && a->canBeHeld() ? a->animateWithin * a->animateWithin : -1;
  m.place = a->object().position();
}

void ViewerRange::onUpdate() {
  const Vec3 eye = object().position();
  const float dt = runtime().time().deltaTime();
  const double now = runtime().time().time();
  for (size_t k = 0; k < kLooksPerFrame && !members_.empty(); ++k) look(members_[nextLook_++ % members_.size()]);
  size_t kept = 0;
  for (size_t i = 0; i < members_.size(); ++i) {
    Member& m = members_[i];
    AnimationScript* a = m.script;
    if (!a || a->destroyed()) continue;  // gone: off the list
    if (kept != i) members_[kept] = m;
    ++kept;
    if (m.within2 >= 0 && (m.place - eye).lengthSquared() > m.within2) {
      a->hold();
      continue;
    }
    // What the frame pass would have done with it.
    if (a->started() && a->isActiveAndEnabled()) scene().guarded(*a, "onUpdate", [&] { a->stepInRange(dt, now); });
  }
  members_.resize(kept);
  if (nextLook_ >= members_.size()) nextLook_ = 0;
}

}  // namespace g51
