#pragma once
// One viewer's animated objects (AnimationScript with that viewer and a distance), kept on the
// viewer's object: their places in one array, so each frame the distance of every one of them is
// one pass over contiguous data, and only those near enough have their animation stepped. A
// course's stars, mostly far from the camera, then cost a subtraction each rather than a
// component's frame. An object held far away takes its place again on the next look at it (a
// few of them each frame, round the list), so one moved by game code while far is judged by its
// old place for a fraction of a second.
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace g51 {

class AnimationScript;

class ViewerRange : public Component {
 public:
  static constexpr const char* kClassName = "ViewerRange";
  const char* className() const override { return kClassName; }
  unsigned frameHooks() const override { return kUpdateHook; }

  /// The range of `viewer`, put on it the first time it is asked for.
  static ViewerRange& of(SceneObject& viewer);
  void adopt(AnimationScript& member);
  size_t memberCount() const { return members_.size(); }

  void onUpdate() override;

 private:
  struct Member {
    Ref<AnimationScript> script;
    Vec3 place;
    float within2 = -1;  ///< m^2; negative: stepped every frame, never held
  };
  void look(Member& m);
  std::vector<Member> members_;
  size_t nextLook_ = 0;
};

}  // namespace g51
