/*
 * Keeps the values of named parameters and turns those that hold into one sprite pose. Build
 * copies the authored list into two parallel arrays, names and values, and the getters and setters
 * look a parameter up there by name and expected type. Access by id finds the name first and then
 * goes the same way. Setters also append to the change log, and a bool turning true or a trigger
 * firing stamps the time that Pose later measures from. The late update ends pending triggers.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(Animator, "Platform.Animator")

namespace {
const char* TypeName(Animator::ParameterType t) {
    switch (t) {
        case Animator::ParameterType::Bool: return "bool";
        case Animator::ParameterType::Int: return "int";
        case Animator::ParameterType::Float: return "float";
        case Animator::ParameterType::Trigger: return "trigger";
    }
    return "?";
}
// Stamps and reads share this clock. With no engine it stands at 0, so parameters can still be set
// and read.
double Now() {
    Engine* e = Engine::Current();
    return e ? e->Elapsed() : 0.0;
}
// Gives the shortest text that reads back as the same float, so 0.1f is logged as "0.1". to_chars
// writes no terminator, hence the string is built from the end pointer.
std::string FloatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

// Bytes are taken as unsigned, so a non-ASCII name hashes alike whether or not char is signed. The
// product wraps at 32 bits by design, and the id may be negative: "a" gives 0xE40C292C, which is
// -468965076 as an int.
int Animator::StringToHash(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::OnCreate() { Build(); }

// Index i means the same parameter in names_ and values_, so both are pushed together or, for an
// unknown type, not at all. Running it again puts every value back to its default.
void Animator::Build() {
    built_ = true;
    names_.clear();
    values_.clear();
    for (const AnimatorParameter& p : parameters) {
        Value v;
        if (p.type == "bool") v.type = ParameterType::Bool;
        else if (p.type == "int") v.type = ParameterType::Int;
        else if (p.type == "float") v.type = ParameterType::Float;
        else if (p.type == "trigger") v.type = ParameterType::Trigger;
        else {
            Log::Warning("Animator of '" + (Owner() ? Owner()->Name() : Name()) + "': parameter \"" + p.name +
                         "\" has the unknown type \"" + p.type + "\"; it is left out");
            continue;
        }
        bool ok = false;
        v.effect = SkeletonData::ParseEffect(p.effect, ok);
        if (!ok)
            Log::Warning("Animator of '" + (Owner() ? Owner()->Name() : Name()) + "': parameter \"" + p.name +
                         "\" has the unknown effect \"" + p.effect + "\"; it shows none");
        // Zero, negative and NaN durations become 0.25 s, so Pose has a positive length to wrap
        // and divide by.
        v.effectDuration = p.effectDuration > 0.0f ? p.effectDuration : 0.25f;
        v.b = p.defaultBool;
        v.i = p.defaultInt;
        v.f = p.defaultFloat;
        names_.push_back(p.name);
        values_.push_back(v);
    }
}

// The set remembers keys, not messages: insert reports true only the first time a key is seen.
// Find uses "hp" for a missing name and "hp#float" for a wrong kind, so each kind of misuse gets
// its own warning. warned_ is mutable because const getters warn too.
void Animator::Warn(const std::string& key, const std::string& message) const {
    if (warned_.insert(key).second) Log::Warning("Animator of '" + (Owner() ? Owner()->Name() : Name()) + "': " + message);
}

// Builds on first use, so parameters work before OnCreate. The first declared entry with the name
// decides: if its type differs, the search ends with null even if a later duplicate would fit. The
// pointer aims into values_ and is good only until the next Build.
Animator::Value* Animator::Find(const std::string& name, ParameterType type, bool forWrite) const {
    if (!built_) const_cast<Animator*>(this)->Build();
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] != name) continue;
        if (values_[i].type != type) {
            Warn(name + "#" + TypeName(type), "parameter \"" + name + "\" is a " + TypeName(values_[i].type) + ", not a " +
                                                  TypeName(type));
            return nullptr;
        }
        return &values_[i];
    }
    Warn(name, "parameter \"" + name + "\" does not exist");
    return nullptr;
}

// Hashes the names in declared order, so if two share an id the first one wins. Handing over to
// Find gives the same type check and the same warning keys as access by name.
Animator::Value* Animator::FindId(int id, ParameterType type, bool forWrite) const {
    if (!built_) const_cast<Animator*>(this)->Build();
    for (size_t i = 0; i < names_.size(); ++i)
        if (StringToHash(names_[i]) == id) return Find(names_[i], type, forWrite);
    Warn("#" + std::to_string(id), "no parameter with id " + std::to_string(id));
    return nullptr;
}

// At 1024 entries the oldest 512 are dropped in one go, leaving 513 after the new one is added.
// The costly shift thus comes once in 512 calls, but positions a reader kept into the log no
// longer match afterwards.
void Animator::Note(const std::string& name, const std::string& value) {
    // Long runs keep only the latest changes.
    if (changes_.size() >= 1024) changes_.erase(changes_.begin(), changes_.begin() + 512);
    changes_.push_back(name + "=" + value);
}

bool Animator::GetBool(const std::string& name) const {
    Value* v = Find(name, ParameterType::Bool, false);
    return v && v->b;
}
void Animator::SetBool(const std::string& name, bool value) {
    Value* v = Find(name, ParameterType::Bool, true);
    if (!v) return;
    // Only the step from false to true stamps the time. Setting true again while it holds leaves
    // the running effect in phase instead of restarting it, though the call is still logged.
    if (value && !v->b) {
        v->since = Now();
        v->everHeld = true;
    }
    v->b = value;
    Note(name, value ? "true" : "false");
}
int Animator::GetInteger(const std::string& name) const {
    Value* v = Find(name, ParameterType::Int, false);
    return v ? v->i : 0;
}
void Animator::SetInteger(const std::string& name, int value) {
    Value* v = Find(name, ParameterType::Int, true);
    if (!v) return;
    v->i = value;
    Note(name, std::to_string(value));
}
float Animator::GetFloat(const std::string& name) const {
    Value* v = Find(name, ParameterType::Float, false);
    return v ? v->f : 0.0f;
}
void Animator::SetFloat(const std::string& name, float value) {
    Value* v = Find(name, ParameterType::Float, true);
    if (!v) return;
    v->f = value;
    Note(name, FloatText(value));
}
void Animator::SetTrigger(const std::string& name) {
    Value* v = Find(name, ParameterType::Trigger, true);
    if (!v) return;
    // Unlike a bool, a trigger restamps on each call, so firing it again restarts its effect even
    // while it is still pending.
    v->triggerPending = true;
    v->since = Now();
    v->everHeld = true;
    Note(name, "set");
}
void Animator::ResetTrigger(const std::string& name) {
    Value* v = Find(name, ParameterType::Trigger, true);
    if (!v) return;
    v->triggerPending = false;
    Note(name, "reset");
}
// Reading does not consume the trigger; it stays pending for other readers until the late update
// or a reset.
bool Animator::IsTriggerSet(const std::string& name) const {
    Value* v = Find(name, ParameterType::Trigger, false);
    return v && v->triggerPending;
}

namespace {
// Calls f with the first name that has this id, the same one FindId settles on. The id setters go
// through it to the name setters, which keeps time stamps and logging in one place. The reference
// stays good during the call because those setters do not change names_.
template <class F>
void ById(const std::vector<std::string>& names, int id, F&& f) {
    for (const auto& n : names)
        if (Animator::StringToHash(n) == id) {
            f(n);
            return;
        }
}
}  // namespace

bool Animator::GetBool(int id) const {
    Value* v = FindId(id, ParameterType::Bool, false);
    return v && v->b;
}
void Animator::SetBool(int id, bool value) {
    if (FindId(id, ParameterType::Bool, true)) ById(names_, id, [&](const std::string& n) { SetBool(n, value); });
}
int Animator::GetInteger(int id) const {
    Value* v = FindId(id, ParameterType::Int, false);
    return v ? v->i : 0;
}
void Animator::SetInteger(int id, int value) {
    if (FindId(id, ParameterType::Int, true)) ById(names_, id, [&](const std::string& n) { SetInteger(n, value); });
}
float Animator::GetFloat(int id) const {
    Value* v = FindId(id, ParameterType::Float, false);
    return v ? v->f : 0.0f;
}
void Animator::SetFloat(int id, float value) {
    if (FindId(id, ParameterType::Float, true)) ById(names_, id, [&](const std::string& n) { SetFloat(n, value); });
}
void Animator::SetTrigger(int id) {
    if (FindId(id, ParameterType::Trigger, true)) ById(names_, id, [&](const std::string& n) { SetTrigger(n); });
}
void Animator::ResetTrigger(int id) {
    if (FindId(id, ParameterType::Trigger, true)) ById(names_, id, [&](const std::string& n) { ResetTrigger(n); });
}

// Looks at the name alone, whatever its type, and logs nothing, so it suits probing for an
// optional parameter.
bool Animator::HasParameter(const std::string& name) const {
    if (!built_) const_cast<Animator*>(this)->Build();
    for (const auto& n : names_)
        if (n == name) return true;
    return false;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layerWeights_.size())) return 0.0f;
    return layerWeights_[layer];
}

// Weights are stored as given, without clamping. Growing the list fills the gap with 0: setting
// layer 3 on a new animator gives 1, 0, 0 and the new weight. The limit of 32 also bounds that
// growth.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= 32) throw ArgumentOutOfRangeError("layerIndex");
    if (layer >= static_cast<int>(layerWeights_.size())) layerWeights_.resize(static_cast<size_t>(layer) + 1, 0.0f);
    layerWeights_[layer] = weight;
}

// Only the pending flag ends here. The time stamp stays, so the trigger's effect plays on in Pose
// after game code can no longer see the trigger set.
void Animator::OnLateUpdate() {
    for (size_t i = 0; i < values_.size(); ++i)
        if (values_[i].triggerPending) {
            values_[i].triggerPending = false;
            Note(names_[i], "consumed");
        }
}

// Starts from the rest pose and combines effects so that none hides another: offsets add, scales
// and alphas multiply, and the strongest flash wins. Two alphas of 0.5 give 0.25.
SkeletonPose Animator::Pose() const {
    SkeletonPose pose;
    if (!IsActiveAndEnabled()) return pose;
    double now = Now();
    for (const Value& v : values_) {
        // Without everHeld, a trigger that never fired would count from time 0 and show its effect
        // during the first moments of a run.
        if (v.effect == SkeletonEffect::None || !v.everHeld) continue;
        // Speed stretches effect time, so at speed 2 a trigger with a 0.25 s effect shows for
        // 0.125 s.
        double t = (now - v.since) * speed;
        bool holds = (v.type == ParameterType::Bool && v.b) || (v.type == ParameterType::Trigger && t < v.effectDuration);
        if (!holds) continue;
        // A held bool repeats its effect; a trigger plays it once.
        if (v.type == ParameterType::Bool && v.effectDuration > 0.0f) t = std::fmod(t, static_cast<double>(v.effectDuration));
        // Evaluate holds at the end once time passes the duration, which is why a bool's time is
        // wrapped first: 0.6 s into a 0.25 s effect becomes 0.1 s.
        SkeletonPose p = SkeletonPose::Evaluate(v.effect, t, v.effectDuration);
        pose.offset = pose.offset + p.offset;
        pose.scale *= p.scale;
        pose.flash = std::max(pose.flash, p.flash);
        pose.alpha *= p.alpha;
    }
    return pose;
}

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& t) {
    t.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultBool", &AnimatorParameter::defaultBool)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("effect", &AnimatorParameter::effect)
        .Field("effectDuration", &AnimatorParameter::effectDuration);
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("parameters", &Animator::parameters)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("fireEvents", &Animator::fireEvents)
        .Field("stabilizeFeet", &Animator::stabilizeFeet);
}

// An enum can carry any number cast to it, so the range is checked before the value indexes the
// array of four goals.
size_t Animator::GoalIndex(AvatarIKGoal goal) {
    const int i = static_cast<int>(goal);
    if (i < 0 || i > 3) throw ArgumentOutOfRangeError("goal", "Not an IK goal.");
    return static_cast<size_t>(i);
}

size_t Animator::HintIndex(AvatarIKHint hint) {
    const int i = static_cast<int>(hint);
    if (i < 0 || i > 3) throw ArgumentOutOfRangeError("hint", "Not an IK hint.");
    return static_cast<size_t>(i);
}

}  // namespace Platform
