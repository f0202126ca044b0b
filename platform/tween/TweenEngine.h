#pragma once
// The engine module that owns and steps every tween, in the tween phase of each frame (after
// routines, delayed callbacks and the every-frame runner; see Engine.h). Game code reaches it
// through the Tweens shortcuts; it is added to the running engine on first use.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace Platform {

class TweenEngine final : public EngineModule {
public:
    ModuleRank Rank() const override { return ModuleRank::Tweens; }
    TweenEngine();
    ~TweenEngine() override;

    // The module of the running engine, added when missing.
    static TweenEngine& Get();

    // Takes a new tween into the running list (at its end: tweens run in creation order).
    void Add(const std::shared_ptr<Detail::TweenState>& tween);
    // Kills every running top-level tween whose target is `target`; returns how many.
    int KillTarget(const Object* target, bool complete);
    int KillAll(bool complete);
    // Top-level tweens that are running or waiting.
    size_t ActiveCount() const;

    void OnTick() override;

private:
    Engine& engine_;
    std::vector<std::shared_ptr<Detail::TweenState>> tweens_;
    double lastScaled_;
    double lastUnscaled_;
};

}  // namespace Platform
