/*
 * Keeps one current culture for the whole process, which a CultureScope replaces for its lifetime.
 * Current() refers to the slot itself, so a reference kept across SetCurrent shows the new
 * culture.
 */
#include "platform/core/Culture.h"

namespace Platform {
namespace {

CultureInfo& CurrentSlot() {
    static CultureInfo current;
    return current;
}

}  // namespace

const CultureInfo& CultureInfo::Invariant() {
    static const CultureInfo invariant;
    return invariant;
}

const CultureInfo& CultureInfo::Current() { return CurrentSlot(); }

void CultureInfo::SetCurrent(CultureInfo culture) { CurrentSlot() = std::move(culture); }

void CultureInfo::ResetCurrent() { CurrentSlot() = CultureInfo{}; }

// The old culture is copied before the replacement, so nested scopes unwind correctly in reverse
// order.
CultureScope::CultureScope(CultureInfo culture) : previous_(CultureInfo::Current()) {
    CultureInfo::SetCurrent(std::move(culture));
}

CultureScope::~CultureScope() { CultureInfo::SetCurrent(std::move(previous_)); }

}  // namespace Platform
