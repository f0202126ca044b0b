#pragma once
// What the items share: finding the unit behind a tagged contact and killing it.
#include <functional>
#include <string>

#include "platform/core/Vector.h"

namespace Platform {
class SceneObject;
class Collider2D;
class SpriteRenderer;
}  // namespace Platform

namespace Quellbrook::Unit {
class Enemy;
class Player;
}  // namespace Quellbrook::Unit

namespace Quellbrook::Core::ItemContacts {

// The fish on an object tagged "Player", or null.
::Quellbrook::Unit::Player* FishOf(Platform::SceneObject* o);
// The enemy on an object tagged "Enemy", or null.
::Quellbrook::Unit::Enemy* EnemyOf(Platform::SceneObject* o);
// Die() on the fish or the enemy the tagged object carries; other objects are left alone.
void KillUnit(Platform::SceneObject* o);
// The centre of the collider's bounds, or the object's position without one (or before the
// collider is in a world).
Platform::Vector2 CentreOf(const Platform::Collider2D* c, const Platform::SceneObject& self);
// Fades the sprite's alpha to `alpha` over `seconds`, then calls `done`; without a sprite,
// `done` comes after the same wait.
// A rock's or bomb's first landing: a hanging one moves under `parent` (when set); one
// without a body gets one of `mass`.
void Land(Platform::SceneObject& self, bool isRope, Platform::SceneObject* parent, float mass);
// Gives the object a body of `mass` when it has none, continuous when asked.
void EnsureBody(Platform::SceneObject& self, float mass, bool continuous);
// Shows the effect, hides the sprite, freezes the body's rotation and destroys the object
// 0.5 s later.
void Shatter(Platform::SceneObject& self, Platform::SceneObject* effect);
// Whether a contact with this tag sets a rock or a bomb off: not a rope, a wall or water.
bool SetsOff(const std::string& tag);
void FadeSprite(Platform::SpriteRenderer* sprite, float alpha, float seconds, std::function<void()> done);

}  // namespace Quellbrook::Core::ItemContacts
