/*
 * Turns a runner kind into text, writing a value outside the three named kinds as its decimal
 * number.
 */
#include <charconv>

#include "kits/reactive/FromFrameIteratorWithInitialValueObservable.h"

namespace ReactiveExtras::Detail {

std::string FrameCountTypeName(Platform::RunnerKind kind) {
    switch (kind) {
        case Platform::RunnerKind::Update: return "Update";
        case Platform::RunnerKind::PhysicsStep: return "PhysicsStep";
        case Platform::RunnerKind::EndOfFrame: return "EndOfFrame";
    }
    // A 32-bit int needs at most 11 characters, sign included, so the conversion always fits.
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int>(kind));
    return std::string(buf, r.ptr);
}

}  // namespace ReactiveExtras::Detail
