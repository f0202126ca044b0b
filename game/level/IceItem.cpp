/*
 * Wears an ice block down with the lava found in its box and swaps its look when none of its
 * strength is left. Each frame OnUpdate queries the fire layer, and every collider found costs one
 * point of heath and is switched off. At zero or below, Melt fades the sprite and its callback
 * then shows the water. Contacts with units are handled apart from this and do not depend on
 * heath.
 */
#include "game/level/IceItem.h"

#include "game/flow/Util.h"
#include "game/level/ItemContacts.h"
#include "game/level/LevelSounds.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/TypeBuilder.h"

using Quellbrook::Core::LevelSounds;

Platform::Vector2 IceItem::Size() const {
    const Platform::BoxCollider2D* b = box.Get();
    return b != nullptr ? b->Size() : Platform::Vector2{};
}

void IceItem::OnStart() {
    if (Platform::SceneObject* o = effect.Get()) o->SetActive(false);
    if (Platform::SceneObject* o = ice.Get()) o->SetActive(true);
    if (Platform::SceneObject* o = swanWater.Get()) o->SetActive(false);
}

void IceItem::OnUpdate() {
    // Once heath is used up the query stops, which also keeps Melt from being started again on
    // later frames.
    if (heath <= 0) return;
    // Emptied first so that hits left from the last frame are not counted again.
    Quellbrook::Common::Util::Clear(_cacheFireCollider);
    const Platform::Vector3 p = GetTransform().Position();
    // The box is centred on the object's position and turned by 90 degrees, which changes nothing
    // as long as it is square. At most ten colliders fit the cache, so a block with heath 12 lasts
    // at least two frames.
    Platform::Physics2D::OverlapBox({p.x, p.y}, Size(), 90.0f, _cacheFireCollider, layerFire);
    for (auto& r : _cacheFireCollider) {
        Platform::Collider2D* c = r.Get();
        if (c == nullptr) continue;
        // Heath can drop below zero: with 1 left and three hits it ends at -2, hence the tests for
        // zero or less.
        --heath;
        c->GetSceneObject().SetActive(false);
        LevelSounds::PlayAudioLavaCollision();
    }
    if (heath <= 0) Melt();
}

void IceItem::Melt() {
    auto* sprite = GetSceneObject().GetComponent<Platform::SpriteRenderer>();
    // The callback runs half a second later, so it holds a Ref and does nothing if the block is
    // gone by then.
    auto done = [self = Platform::Ref<IceItem>(this)] {
        IceItem* item = self.Get();
        if (item == nullptr) return;
        LevelSounds::PlayAudioIceMelt();
        if (Platform::SceneObject* o = item->effect.Get()) o->SetActive(true);
        if (Platform::SceneObject* o = item->ice.Get()) o->SetActive(false);
        if (Platform::SceneObject* o = item->swanWater.Get()) o->SetActive(true);
    };
    Quellbrook::Core::ItemContacts::FadeSprite(sprite, 0.6f, 0.5f, std::move(done));
}

void IceItem::OnCollisionEnter2D(const Platform::Collision2D& collision) {
    Quellbrook::Core::ItemContacts::KillUnit(collision.OtherObject());
}

void IceItem::CheckAuthored() const {
    if (!box.IsSet()) throw Platform::AssetError("an ice block needs its box");
}

void IceItem::Describe(Platform::TypeBuilder<IceItem>& t) {
    t.Field("box", &IceItem::box)
        .Field("swanWater", &IceItem::swanWater)
        .Field("ice", &IceItem::ice)
        .Field("effect", &IceItem::effect)
        .Field("layerFire", &IceItem::layerFire)
        .Field("heath", &IceItem::heath);
}

PLATFORM_REGISTER_TYPE(IceItem, "IceItem")
