/*
 * Works out the sprite pose an effect gives at a moment, and keeps a skeleton's skin, tint and
 * current pose. Evaluate starts from the rest pose, while Layer changes just the field its effect
 * moves, so calls on one pose can build on each other. Skins are looked up in the skeleton data,
 * so the data has to be set before a skin can be worn.
 */
#include "platform/animation/Skeleton.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

namespace Platform {

SkeletonPose SkeletonPose::Evaluate(SkeletonEffect effect, double time, float duration) {
    SkeletonPose p;
    Layer(p, effect, time, duration);
    return p;
}

void SkeletonPose::Layer(SkeletonPose& p, SkeletonEffect effect, double time, float duration) {
    // Effects run once per animation cycle; a zero-length animation shows its end.
    double phase = duration > 0.0f ? Mathf::Clamp01(static_cast<float>(time / duration)) : 1.0;
    // One full circle over the animation. Scale uses half of it, growing to 1.15 midway and
    // returning to 1, while Flash peaks three times and Shake swings six times. All of these end
    // where they began; Fade and Appear end changed.
    const double turn = 2.0 * 3.14159265358979323846 * phase;
    switch (effect) {
        case SkeletonEffect::None:
            break;
        case SkeletonEffect::Bob:
            p.offset.y = static_cast<float>(0.08 * std::sin(turn));
            break;
        case SkeletonEffect::Flash:
            p.flash = static_cast<float>(0.5 - 0.5 * std::cos(3.0 * turn));
            break;
        case SkeletonEffect::Scale:
            p.scale = static_cast<float>(1.0 + 0.15 * std::sin(turn / 2.0));
            break;
        case SkeletonEffect::Shake:
            p.offset.x = static_cast<float>(0.05 * std::sin(6.0 * turn));
            break;
        case SkeletonEffect::Fade:
            p.alpha = static_cast<float>(1.0 - phase);
            break;
        case SkeletonEffect::Appear:
            p.alpha = static_cast<float>(phase);
            break;
    }
}

// Returns a reference, so the empty result is a static that outlives the call.
const std::string& Skeleton::SkinSprite() const {
    static const std::string none;
    SkeletonData* d = data_.Get();
    if (d == nullptr) return none;
    const SkeletonSkin* s = d->FindSkin(skin_);
    return s ? s->sprite : none;
}

// The history gets a record only after the skin was accepted, under the resolved name: empty text
// is logged as the default skin's name.
void Skeleton::SetSkin(const std::string& name) {
    SkeletonData* d = data_.Get();
    std::string wanted = name;
    if (wanted.empty() && d) wanted = d->DefaultSkinName();
    if (d == nullptr || d->FindSkin(wanted) == nullptr) {
        Log::Warning("Skin \"" + name + "\" not found" + (d ? " in skeleton data '" + d->Name() + "'" : std::string()) +
                     "; the skeleton keeps the skin \"" + skin_ + "\"");
        return;
    }
    skin_ = wanted;
    if (history_) {
        PlayRecord r;
        r.kind = PlayRecord::Kind::Skin;
        r.animation = skin_;
        history_->Add(std::move(r));
    }
}

void Skeleton::SetSlotsToSetupPose() {
    pose_ = {};
    ++setupPoses_;
}

// Unlike SetSkin it adds nothing to the history, and it does not raise the setup pose count.
// Without data the skin name ends up empty.
void Skeleton::Reset(const std::string& skin) {
    SkeletonData* d = data_.Get();
    skin_.clear();
    if (d) {
        const std::string& wanted = skin.empty() ? d->DefaultSkinName() : skin;
        if (d->FindSkin(wanted)) {
            skin_ = wanted;
        } else if (!wanted.empty()) {
            Log::Warning("Skin \"" + wanted + "\" not found in skeleton data '" + d->Name() + "'; using the default skin");
            skin_ = d->DefaultSkinName();
        }
    }
    color_ = Color::White();
    pose_ = {};
}

}  // namespace Platform
