#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace Platform {

TweenEngine::TweenEngine()
    : engine_(Engine::Require()), lastScaled_(engine_.Elapsed()), lastUnscaled_(engine_.UnscaledElapsed()) {}

// Tweens still running at shutdown end without callbacks: nothing is left to call back into.
TweenEngine::~TweenEngine() {
    for (auto& t : tweens_) t->Abandon();
}

TweenEngine& TweenEngine::Get() { return Engine::Require().GetOrAddModule<TweenEngine>(); }

void TweenEngine::Add(const std::shared_ptr<Detail::TweenState>& tween) {
    tween->createdFrame = engine_.FrameCount();
    tweens_.push_back(tween);
}

int TweenEngine::KillTarget(const Object* target, bool complete) {
    if (target == nullptr) return 0;
    std::vector<std::shared_ptr<Detail::TweenState>> hit;
    for (auto& t : tweens_)
        if (!t->ended && !t->nested && t->hasTarget && t->targetId == target && !t->TargetGone()) hit.push_back(t);
    for (auto& t : hit) Tween(t).Kill(complete);
    return static_cast<int>(hit.size());
}

int TweenEngine::KillAll(bool complete) {
    std::vector<std::shared_ptr<Detail::TweenState>> hit;
    for (auto& t : tweens_)
        if (!t->ended && !t->nested) hit.push_back(t);
    for (auto& t : hit) Tween(t).Kill(complete);
    return static_cast<int>(hit.size());
}

size_t TweenEngine::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->ended && !t->nested; }));
}

void TweenEngine::OnTick() {
    const double scaled = engine_.Elapsed() - lastScaled_;
    const double unscaled = engine_.UnscaledElapsed() - lastUnscaled_;
    lastScaled_ = engine_.Elapsed();
    lastUnscaled_ = engine_.UnscaledElapsed();
    const std::uint64_t frame = engine_.FrameCount();

    // Tweens made by callbacks during this pass wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Detail::TweenState> t = tweens_[i];
        if (t->ended || t->nested) continue;
        if (t->TargetGone()) {
            t->End(false);
            continue;
        }
        if (t->paused) continue;
        const bool fresh = !t->stepped && t->createdFrame == frame;
        t->stepped = true;
        t->total += fresh ? 0.0 : (t->unscaled ? unscaled : scaled);
        bool done = false;
        try {
            done = t->Render(true);
        } catch (const std::exception& e) {
            // A setter that fails (its property's owner gone) ends the tween, not the frame.
            Log::Error(std::string("a tween failed and was stopped: ") + e.what());
            t->End(false);
            continue;
        }
        if (done) t->End(true);
    }
    // No callback of this pass is still running: ended tweens can let go of theirs.
    std::erase_if(tweens_, [](const auto& t) {
        if (t->ended) t->Release();
        return t->ended || t->nested;
    });
}

}  // namespace Platform
