#pragma once
// The physics world's closest-hit ray. Bullet walks its broadphase as usual, but boxes (on
// their own or as children of a body's compound) are met by an exact slab test instead of
// Bullet's iterative convex casts: its default cast misses large boxes for short rays (a
// wheel's ray over a big slab), and its exact GJK cast is the dearest part of a car's step
// wherever wheel rays cross other cars' boxes. Every other shape (height field, triangle
// mesh, sphere, capsule, convex hull) goes through Bullet's own ray test with the flags the
// callback carries. Internal to platform/physics.
#include <btBulletCollisionCommon.h>

namespace g51 {

/// Where the segment `from`->`to` (world) first meets the solid box of `halfExtents` placed
/// at `boxToWorld`: `fraction` of the way along it, with the face's outward `normal` (world,
/// unit). Only a way in through a face counts: a segment starting inside the box meets
/// nothing (as Bullet's convex casts). Touching a face or an edge counts as meeting it.
bool raycastBox(const btVector3& halfExtents, const btTransform& boxToWorld, const btVector3& from,
                const btVector3& to, btScalar& fraction, btVector3& normal);

/// Every object of `world` along `from`->`to` that `callback.needsCollision` accepts, each
/// hit handed to `callback.addSingleResult` as Bullet's rayTest would (world normals; a
/// compound's child index as the shape info's triangle index).
void raycastWorld(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& callback);

}  // namespace g51
