/*
 * Reacts to a lava particle's contacts. The callback set by Initialize is asked first, whatever
 * was touched; then the other object's tag picks between quenching, a flare or nothing. Quenching
 * ends in a routine that switches off both the particle and the water.
 */
#include "game/level/FireLiquid.h"

#include "game/flow/Config.h"
#include "game/level/LevelSounds.h"
#include "platform/core/SceneObject.h"

namespace Quellbrook::Unit {

void FireLiquid::Initialize(UpdateFire actionUpdate) {
    _actionUpdateFire = std::move(actionUpdate);
    if (Platform::SceneObject* fx = fireWaterEffect.Get()) fx->SetActive(false);
}

void FireLiquid::OnCollisionEnter2D(const Platform::Collision2D& collision) {
    bool answer = false;
    bool hasAnswer = false;
    if (_actionUpdateFire) {
        answer = _actionUpdateFire(*this);
        hasAnswer = true;
    }
    if (collision.CompareOtherTag("Water")) {
        // Without a callback there is no answer, and water leaves the particle as it is. The flag
        // is set before the routine starts, so a second drop touched during the delay starts no
        // second evaporation.
        if (hasAnswer && answer && !_flag) {
            _flag = true;
            if (Platform::SceneObject* fx = fireWaterEffect.Get()) fx->SetActive(true);
            Core::LevelSounds::PlayAudioWaterLava();
            StartRoutine(Evaporate(Platform::Ref<Platform::SceneObject>(collision.OtherObject())));
        }
    } else if (collision.CompareOtherTag("Player") || collision.CompareOtherTag("Enemy")) {
        if (Platform::SceneObject* fx = fireWaterEffect.Get()) fx->SetActive(true);
        Core::LevelSounds::PlayAudioLavaCollision();
    }
}

Platform::Routine FireLiquid::Evaporate(Platform::Ref<Platform::SceneObject> water) {
    co_await Common::Config::DelayEvaporation();
    GetSceneObject().SetActive(false);
    // The water is held by Ref because it may be gone once the delay is over.
    if (Platform::SceneObject* w = water.Get()) w->SetActive(false);
}

void FireLiquid::Describe(Platform::TypeBuilder<FireLiquid>& t) { t.Field("fireWaterEffect", &FireLiquid::fireWaterEffect); }

PLATFORM_REGISTER_TYPE(FireLiquid, "Quellbrook.Unit.FireLiquid")

}  // namespace Quellbrook::Unit
