/*
 * Keeps the open popups in a stack, spaces their sorting orders and publishes the order beneath
 * the top one.
 */
#include "kits/uniui/UniPopup.h"

namespace Kestrelvane::UniUI {

namespace {
constexpr int kLayerStep = 10;
}

UniPopup::UniPopup() : _sortingOrder(std::make_shared<ReactiveExtras::SubjectProperty<int>>()) {}

void UniPopup::Show(Platform::Ref<IUniPopupHandler> uniPopupHandler) {
    // On an empty stack the first popup gets 10 and 0 is published; the next gets 20 and 10 is
    // published.
    const int below = _stacks.empty() ? 0 : _stacks.back()->Canvas()->SortingOrder();
    uniPopupHandler->UpdateSortingOrder(below + kLayerStep);
    _sortingOrder->SetValue(below);
    // Pushed before it opens, so a popup that shows another from its own Show is already the one
    // beneath.
    _stacks.push_back(uniPopupHandler);
    uniPopupHandler->Show();
}

void UniPopup::Show(Platform::Ref<IUniPopupHandler> uniPopupHandler, int number) {
    // Each popup leaves the stack before its Close runs. A number of zero or less closes none.
    for (int i = 0; i < number && !_stacks.empty(); ++i) Pop()->Close();
    Show(std::move(uniPopupHandler));
}

void UniPopup::ShowAndHideAll(Platform::Ref<IUniPopupHandler> uniPopupHandler) {
    Show(std::move(uniPopupHandler), static_cast<int>(_stacks.size()));
}

void UniPopup::Hide() {
    if (!_stacks.empty()) Pop()->Close();
    // With orders 10, 20 and 30, hiding the top leaves 20 on top and publishes 10.
    _sortingOrder->SetValue(_stacks.size() >= 2 ? _stacks.back()->Canvas()->SortingOrder() - kLayerStep : 0);
}

void UniPopup::HideAll() {
    // Counted up front, so popups opened during a Close cannot prolong the loop.
    const size_t count = _stacks.size();
    for (size_t i = 0; i < count && !_stacks.empty(); ++i) Pop()->Close();
    _sortingOrder->SetValue(0);
}

bool UniPopup::HasPoup(const Platform::Ref<IUniPopupHandler>& uniPopupHandler) const {
    for (auto it = _stacks.rbegin(); it != _stacks.rend(); ++it)
        if (*it == uniPopupHandler) return true;
    return false;
}

Platform::Ref<IUniPopupHandler> UniPopup::Pop() {
    // The stack must not be empty, which callers check first. The handle is copied because
    // pop_back destroys the element.
    Platform::Ref<IUniPopupHandler> top = _stacks.back();
    _stacks.pop_back();
    return top;
}

}  // namespace Kestrelvane::UniUI
