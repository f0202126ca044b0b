/*
 * Keeps a list of registered skeletal animations and, on each tick, drops the dead ones and
 * advances the enabled rest by the frame's delta.
 */
#include "platform/animation/SkeletonAnimationSystem.h"

#include <algorithm>
#include <exception>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Log.h"

namespace Platform {

void SkeletonAnimationSystem::Register(SkeletonAnimation& animation) {
    // A matching address is not enough: a new component may reuse a dead one's memory, so the
    // stored reference must also be alive.
    for (const auto& a : animations_)
        if (a.Unchecked() == &animation && a.IsAlive()) return;
    animations_.emplace_back(&animation);
}

void SkeletonAnimationSystem::OnTick() {
    std::erase_if(animations_, [](const Ref<SkeletonAnimation>& a) { return !a.IsAlive(); });
    float delta = Engine::Require().Delta();
    auto list = animations_;  // handlers may add animations
    for (auto& ref : list) {
        SkeletonAnimation* a = ref.Get();
        if (a == nullptr || !a->IsActiveAndEnabled()) continue;
        // One animation's exception is logged and the others still advance.
        try {
            a->Advance(delta);
        } catch (const std::exception& e) {
            Log::Error("Skeletal animation of '" + (a->Owner() ? a->Owner()->Name() : a->Name()) + "' failed: " + e.what());
        }
    }
}

}  // namespace Platform
