/*
 * Maps each motion kind to one concrete strategy class, once as a type to compare with and once as
 * an object to make. Prepare looks up the type first, keeps a held strategy that matches it and
 * otherwise puts a new one in its place. The two switches have to list the same kinds.
 */
#include "kits/uniui/MotionFactory.h"

#include <typeinfo>

#include "kits/uniui/MotionImmediate.h"
#include "kits/uniui/TweenPressMotion.h"

namespace Kestrelvane::UniUI {

namespace {

const std::type_info* RequiredClass(EUIMotionType type) {
    switch (type) {
        case EUIMotionType::Immediate: return &typeid(MotionImmediate);
        case EUIMotionType::NormalEase: return &typeid(MotionEase);
        case EUIMotionType::NormalCurve: return &typeid(MotionCurve);
        case EUIMotionType::UniformEase: return &typeid(UniformMotionEase);
        case EUIMotionType::UniformCurve: return &typeid(UniformMotionCurve);
        case EUIMotionType::LateEase: return &typeid(LateMotionEase);
        case EUIMotionType::LateCurve: return &typeid(LateMotionCurve);
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<IMotion> MotionFactory::Create(EUIMotionType type) {
    switch (type) {
        case EUIMotionType::Immediate: return std::make_shared<MotionImmediate>();
        case EUIMotionType::NormalEase: return std::make_shared<MotionEase>();
        case EUIMotionType::NormalCurve: return std::make_shared<MotionCurve>();
        case EUIMotionType::UniformEase: return std::make_shared<UniformMotionEase>();
        case EUIMotionType::UniformCurve: return std::make_shared<UniformMotionCurve>();
        case EUIMotionType::LateEase: return std::make_shared<LateMotionEase>();
        case EUIMotionType::LateCurve: return std::make_shared<LateMotionCurve>();
    }
    return nullptr;
}

bool MotionFactory::IsRequiredClass(EUIMotionType type, const IMotion& motion) {
    const std::type_info* required = RequiredClass(type);
    // typeid on a reference gives the run-time class of the object, so a subclass does not match.
    return required != nullptr && typeid(motion) == *required;
}

void MotionFactory::Prepare(EUIMotionType type, std::shared_ptr<IMotion>& held) {
    // A kind listed in Create but not in RequiredClass would stop here and never be made.
    if (RequiredClass(type) == nullptr) return;
    if (held && IsRequiredClass(type, *held)) return;
    // With NormalEase and a held MotionCurve, a default MotionEase takes the slot and the authored
    // curves are no longer used.
    held = Create(type);
}

}  // namespace Kestrelvane::UniUI
