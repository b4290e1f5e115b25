#pragma once
// Bullet collision filter groups of the physics world. Each object belongs to one group and
// collides only with the groups in its mask; a pair needs each side in the other's mask.
// Wheel rays use a mask without the trigger groups, so a car passing through a star or a
// gate keeps its wheels on the road and the ray never pays for the trigger's narrowphase.
namespace g51::CollisionGroups {

constexpr int Dynamic = 1 << 0;        ///< non-trigger colliders of dynamic bodies
constexpr int Static = 1 << 1;         ///< non-trigger colliders without a body
constexpr int Kinematic = 1 << 2;      ///< non-trigger colliders of kinematic bodies
constexpr int StaticTrigger = 1 << 3;  ///< triggers without a body
constexpr int MovingTrigger = 1 << 4;  ///< triggers that ride on a body

constexpr int Solid = Dynamic | Static | Kinematic;
constexpr int Triggers = StaticTrigger | MovingTrigger;

constexpr int DynamicMask = Solid | Triggers;
constexpr int StaticMask = Dynamic | MovingTrigger;
constexpr int KinematicMask = Dynamic | Triggers;
constexpr int StaticTriggerMask = Dynamic | Kinematic;
constexpr int MovingTriggerMask = Solid;

}  // namespace g51::CollisionGroups
