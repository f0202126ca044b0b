/*
 * Validates the authored tables when the asset is enabled and looks entries up by name. Validation
 * also writes derived state back into the tables: the parsed effect kind, and events sorted by
 * time. The first bad entry throws, so nothing after it is checked or derived. The Describe
 * functions bind authored field names to members.
 */
#include "platform/animation/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/Errors.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(SkeletonData, "Platform.SkeletonData")

namespace {
[[noreturn]] void Reject(const std::string& where, const std::string& what) { throw AssetError(where + ": " + what); }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

// Matching is exact and case-sensitive. Empty text counts as "none" and succeeds, while unknown
// text also returns None, so only `ok` tells the two apart.
SkeletonEffect SkeletonData::ParseEffect(const std::string& text, bool& ok) {
    ok = true;
    if (text.empty() || text == "none") return SkeletonEffect::None;
    if (text == "bob") return SkeletonEffect::Bob;
    if (text == "flash") return SkeletonEffect::Flash;
    if (text == "scale") return SkeletonEffect::Scale;
    if (text == "shake") return SkeletonEffect::Shake;
    if (text == "fade") return SkeletonEffect::Fade;
    if (text == "appear") return SkeletonEffect::Appear;
    ok = false;
    return SkeletonEffect::None;
}

void SkeletonData::OnEnable() {
    std::unordered_set<std::string> names;
    for (size_t i = 0; i < animations.size(); ++i) {
        SkeletonAnimationInfo& a = animations[i];
        // The path grows as names become known, so a late failure reads like: animations[2]
        // "attack".events[0] "OnBullet".time.
        std::string where = "animations[" + std::to_string(i) + "]";
        if (a.name.empty()) Reject(where + ".name", "an animation needs a name");
        where += " " + Quoted(a.name);
        if (!names.insert(a.name).second) Reject(where, "the name is used by an earlier animation");
        // The finite test is needed because NaN < 0 is false and would pass the range check. A
        // duration of 0 is accepted.
        if (!std::isfinite(a.duration) || a.duration < 0.0f)
            Reject(where + ".duration", "expected a duration of 0 seconds or more");
        bool ok = false;
        a.effectKind_ = ParseEffect(a.effect, ok);
        if (!ok) Reject(where + ".effect", "expected none, bob, flash, scale, shake, fade or appear, not " + Quoted(a.effect));
        for (size_t k = 0; k < a.events.size(); ++k) {
            const SkeletonEvent& e = a.events[k];
            std::string ew = where + ".events[" + std::to_string(k) + "]";
            if (e.name.empty()) Reject(ew + ".name", "an event needs a name");
            // Both ends are inclusive: with a duration of 0.75, an event at 0.75 passes and one at
            // 0.8 is rejected.
            if (!std::isfinite(e.time) || e.time < 0.0f || e.time > a.duration)
                Reject(ew + " " + Quoted(e.name) + ".time", "expected a time between 0 and the animation's duration");
        }
        // A stable sort keeps events that share a time in authored order. Sorting after the checks
        // lets the messages above quote authored positions.
        std::stable_sort(a.events.begin(), a.events.end(),
                         [](const SkeletonEvent& x, const SkeletonEvent& y) { return x.time < y.time; });
    }
    std::unordered_set<std::string> skinNames;
    for (size_t i = 0; i < skins.size(); ++i) {
        std::string where = "skins[" + std::to_string(i) + "]";
        if (skins[i].name.empty()) Reject(where + ".name", "a skin needs a name");
        if (!skinNames.insert(skins[i].name).second) Reject(where + " " + Quoted(skins[i].name), "the name is used by an earlier skin");
    }
    // An empty default skips this check, because DefaultSkinName then falls back to the first
    // skin.
    if (!defaultSkin.empty() && FindSkin(defaultSkin) == nullptr)
        Reject("defaultSkin", "no skin called " + Quoted(defaultSkin));
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0.0f || size.y < 0.0f)
        Reject("size", "expected a width and height of 0 or more");
}

// The result points into the animations vector, so it is valid only until that vector is changed.
// Null means no such name.
const SkeletonAnimationInfo* SkeletonData::FindAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

const SkeletonSkin* SkeletonData::FindSkin(const std::string& name) const {
    for (const auto& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}

// Returns a reference, so the case without skins needs a static empty string that outlives the
// call.
const std::string& SkeletonData::DefaultSkinName() const {
    static const std::string none;
    if (!defaultSkin.empty()) return defaultSkin;
    return skins.empty() ? none : skins.front().name;
}

void SkeletonEvent::Describe(TypeBuilder<SkeletonEvent>& t) {
    // The payload keys are "int", "float" and "string", unlike the member names; renaming a key
    // here would break authored files that use it.
    t.Field("name", &SkeletonEvent::name)
        .Field("time", &SkeletonEvent::time)
        .Field("int", &SkeletonEvent::intValue)
        .Field("float", &SkeletonEvent::floatValue)
        .Field("string", &SkeletonEvent::stringValue);
}

void SkeletonAnimationInfo::Describe(TypeBuilder<SkeletonAnimationInfo>& t) {
    t.Field("name", &SkeletonAnimationInfo::name)
        .Field("duration", &SkeletonAnimationInfo::duration)
        .Field("events", &SkeletonAnimationInfo::events)
        .Field("effect", &SkeletonAnimationInfo::effect);
}

void SkeletonSkin::Describe(TypeBuilder<SkeletonSkin>& t) {
    t.Field("name", &SkeletonSkin::name).Field("sprite", &SkeletonSkin::sprite);
}

void SkeletonData::Describe(TypeBuilder<SkeletonData>& t) {
    t.Field("animations", &SkeletonData::animations)
        .Field("skins", &SkeletonData::skins)
        .Field("defaultSkin", &SkeletonData::defaultSkin)
        .Field("size", &SkeletonData::size);
}

}  // namespace Platform
