#pragma once
// Moving one scene object onto another's position, for markers that jump between widgets.
namespace g51 {

class SceneObject;

/// Puts `marker` where `target` is. UI objects (both with a RectTransform) are matched by
/// their pivots in canvas space, since their layout lives in the rectangle and not in the
/// object's transform; anything else takes the target's world position. Rotation and size
/// of the marker stay as they are.
void moveOnto(SceneObject& marker, const SceneObject& target);

}  // namespace g51
