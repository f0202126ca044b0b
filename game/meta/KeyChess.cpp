/*
 * Plays the key's animation as a chain of tweens: GetKey grows and bounces the icon, Move flies
 * it, Arrive pulses the target, then runs the stored callback and destroys the object. The tweens
 * are tied to this component, since their callbacks use it directly. The target is held by
 * reference and looked up again at each stage, because it may vanish on the way.
 */
#include "game/meta/KeyChess.h"

#include <cmath>
#include <stdexcept>

#include "game/services/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"

PLATFORM_REGISTER_TYPE(KeyChess, "KeyChess")

namespace Tweens = Platform::Tweens;
using Platform::Transform;
using Platform::Vector3;

void KeyChess::Describe(Platform::TypeBuilder<KeyChess>& t) {
    t.Field("icon", &KeyChess::icon).Field("bg", &KeyChess::bg).Field("speed", &KeyChess::speed);
}

void KeyChess::CheckAuthored() const {
    // The finite test is needed for NaN, which the comparison with 0 would let through.
    if (!std::isfinite(speed) || speed < 0.0f) throw std::invalid_argument("speed must be finite and not negative");
}

void KeyChess::OnCreate() {
    if (Platform::SceneObject* i = icon.Get()) {
        Transform& t = i->GetTransform();
        // GetKey multiplies whatever scale it finds, so this halving must come first: authored 1
        // becomes 0.5, then grows to 1.5, bounces to 1.875 and settles at 0.75.
        t.SetLocalScale(t.LocalScale() * 0.5f);
    }
}

void KeyChess::GetKey(Transform* taget, Platform::Action<> action, Transform* parTaget) {
    callback = std::move(action);
    Platform::SceneObject* i = icon.Get();
    if (i == nullptr) return;
    Transform& t = i->GetTransform();
    const Vector3 grown = t.LocalScale() * 3.0f;
    const Vector3 bounced = grown * 1.25f;
    const Platform::Ref<Transform> target(taget), parent(parTaget);
    Tweens::NewSequence()
        .Append(Tweens::ScaleLocal(t, grown, kGrowSeconds))
        .AppendInterval(kWaitSeconds)
        .Append(Tweens::ScaleLocal(t, bounced, kBounceSeconds))
        .Append(Tweens::ScaleLocal(t, bounced / 2.5f, kBounceSeconds))
        .AppendCallback([this, target, parent] { Move(target.Get(), parent.Get()); })
        .SetTarget(this);
}

void KeyChess::Move(Transform* taget, Transform* parTaget) {
    if (Platform::SceneObject* b = bg.Get()) b->SetActive(false);
    if (auto* audio = Quellbrook::Controller::AudioManager::FindInstance()) audio->PlayAudioKeyMove();
    Platform::SceneObject* i = icon.Get();
    if (i == nullptr) return;
    Vector3 to = taget != nullptr ? taget->LocalPosition() : i->GetTransform().LocalPosition();
    // Local positions are simply added, with no scale or rotation of the parent: (100, 20) inside
    // (-300, 500) gives (-200, 520).
    if (taget != nullptr && parTaget != nullptr) to = to + parTaget->LocalPosition();
    const Platform::Ref<Transform> target(taget);
    Tweens::MoveLocal(i->GetTransform(), to, speed).SetTarget(this).OnComplete([this, target] { Arrive(target.Get()); });
}

void KeyChess::Arrive(Transform* taget) {
    if (Platform::SceneObject* i = icon.Get()) i->SetActive(false);
    auto done = [this] {
        if (callback) callback();
        Platform::Destroy(&GetSceneObject());
    };
    if (taget == nullptr) {
        // With no target to pulse, the wait lasts as long as both pulses would, so the callback
        // comes at the same moment.
        Tweens::Delay(2 * kPulseSeconds, done).SetTarget(this);
        return;
    }
    // Read on arrival, so the second pulse returns the target to the scale it had just then.
    const Vector3 rest = taget->LocalScale();
    Tweens::NewSequence()
        .Append(Tweens::ScaleLocal(*taget, rest * 1.5f, kPulseSeconds))
        .Append(Tweens::ScaleLocal(*taget, rest, kPulseSeconds))
        .AppendCallback(done)
        .SetTarget(this);
}
