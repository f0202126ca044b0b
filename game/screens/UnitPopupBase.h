#pragma once
// Kept empty: nothing derives from it or acts through it.

namespace Quellbrook::UI {

class UnitPopupBase {};

}  // namespace Quellbrook::UI
