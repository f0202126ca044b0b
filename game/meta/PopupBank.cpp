#include "game/meta/PopupBank.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(PopupBank, "PopupBank")

void PopupBank::Describe(Platform::TypeBuilder<PopupBank>& t) { t.Include<Quellbrook::UI::PopupPlaceholder>(); }

void PopupBank::Initialize(float coinInBank, float coinOff, float totalTime) {
    this->coinInBank = coinInBank;
    this->coinOff = coinOff;
    this->totalTime = totalTime;
    WireClose(Platform::Action<>{});
}
