#pragma once
// Advances every skeletal animation once per frame, in the tick phase, in the order the
// animations were first enabled.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace Platform {

class SkeletonAnimation;

class SkeletonAnimationSystem : public EngineModule {
public:
    ModuleRank Rank() const override { return ModuleRank::Skeletons; }
    void Register(SkeletonAnimation& animation);
    void OnTick() override;
    size_t Count() const { return animations_.size(); }

private:
    std::vector<Ref<SkeletonAnimation>> animations_;
};

}  // namespace Platform
