#pragma once
// The popup stack: every popup opens and closes through it so that the newest one draws
// above the others. A shown popup gets the sorting order of the one beneath it plus 10;
// `SortingOrder` publishes the order of the layer under the top popup (0 when there is none)
// after every change, an equal value too.
//
// Popups are engine components held by weak handle: one destroyed while on the stack makes
// the operation that reaches it raise the engine's DestroyedObjectError, as its canvas would.
#include <memory>
#include <vector>

#include "kits/reactive/SubjectProperty.h"
#include "kits/uniui/IUniPopupHandler.h"
#include "platform/core/Object.h"

namespace Kestrelvane::UniUI {

class UniPopup {
public:
    UniPopup();

    // Sets the popup's order above the top one, publishes the order beneath it, pushes it and
    // opens it. A popup already on the stack is pushed again.
    void Show(Platform::Ref<IUniPopupHandler> uniPopupHandler);
    // Closes the top `number` popups (as many as there are at most) without publishing,
    // then shows this one.
    void Show(Platform::Ref<IUniPopupHandler> uniPopupHandler, int number);
    void ShowAndHideAll(Platform::Ref<IUniPopupHandler> uniPopupHandler);
    // Closes the top popup, if any, then publishes the new top's order minus 10 while two or
    // more remain, else 0.
    void Hide();
    // Closes every popup, top first, then publishes 0.
    void HideAll();
    // Whether this very popup is on the stack.
    bool HasPoup(const Platform::Ref<IUniPopupHandler>& uniPopupHandler) const;

    ReactiveExtras::SubjectProperty<int>& SortingOrder() const { return *_sortingOrder; }
    size_t Count() const { return _stacks.size(); }

private:
    Platform::Ref<IUniPopupHandler> Pop();

    std::vector<Platform::Ref<IUniPopupHandler>> _stacks;  // the back is the top
    std::shared_ptr<ReactiveExtras::SubjectProperty<int>> _sortingOrder;
};

}  // namespace Kestrelvane::UniUI
