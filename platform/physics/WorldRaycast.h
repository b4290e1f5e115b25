#pragma once
// The physics world's closest-hit ray. Bullet walks its broadphase as usual, but boxes (on
// their own or as children of a body's compound) are met by an exact slab test instead of
// Bullet's iterative convex casts: its default cast misses large boxes for short rays (a
// wheel's ray over a big slab), and its exact GJK cast is the dearest part of a car's step
// wherever wheel rays cross other cars' boxes. Every other shape (height field, triangle
// mesh, sphere, capsule, convex hull) goes through Bullet's own ray test with the flags the
// callback carries. Internal to platform/physics.
#include <btBulletCollisionCommon.h>

#include <vector>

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

/// The objects of `world` whose bounds overlap the box [lo, hi] and that `filter.needsCollision`
/// accepts: what several rays within that box can meet, found in one walk of the broadphase
/// instead of one walk per ray (a car's four wheel rays).
void collectRayCandidates(btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                          const btCollisionWorld::RayResultCallback& filter,
                          std::vector<const btCollisionObject*>& candidates);

/// As raycastWorld, against `candidates` only: those whose bounds the ray crosses.
void raycastCandidates(const std::vector<const btCollisionObject*>& candidates, const btVector3& from,
                       const btVector3& to, btCollisionWorld::RayResultCallback& callback);

}  // namespace g51
