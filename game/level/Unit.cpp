#include "game/level/Unit.h"

namespace Quellbrook::Core {

void Unit::OnDeathEvent() {
    if (!DeathEvent.Empty()) DeathEvent.Invoke();
}

void Unit::Describe(Platform::TypeBuilder<Unit>& t) { t.Field("kindUnit", &Unit::kindUnit); }

}  // namespace Quellbrook::Core
