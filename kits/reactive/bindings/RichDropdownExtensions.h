#pragma once
// Binds a rich-text dropdown's selection (by index, or by the selected option's text: a model text selects
// the first option with that text, else the first option) and mirrors a collection as its
// option list, one option per element in order. Tied to the dropdown.
#include <memory>
#include <string>
#include <vector>

#include "kits/reactive/bindings/DropdownBindingSupport.h"
#include "platform/ui/RichLabel.h"

namespace ReactiveExtras::Bindings {

class RichDropdownExtensions {
public:
    static Platform::Rx::DisposablePtr BindValueTo(Platform::RichDropdown* input, PropertyPtr<int> property,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<int> filters = {}) {
        return Detail::PropertyForm<Platform::RichDropdown, int>(input, Detail::SelectedIndex(input), std::move(property),
                                                                 bindingType, std::move(filters));
    }
    static Platform::Rx::DisposablePtr BindValueTo(Platform::RichDropdown* input, Getter<int> getter, Setter<int> setter,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<int> filters = {}) {
        return Detail::GetterForm<Platform::RichDropdown, int>(input, Detail::SelectedIndex(input), std::move(getter),
                                                               std::move(setter), bindingType, std::move(filters));
    }
    static Platform::Rx::DisposablePtr BindValueTo(Platform::RichDropdown* input, PropertyPtr<std::string> property,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<std::string> filters = {}) {
        return Detail::BindValueTo(input, std::move(property), bindingType, std::move(filters));
    }
    static Platform::Rx::DisposablePtr BindValueTo(Platform::RichDropdown* input, Getter<std::string> getter,
                                                   Setter<std::string> setter, BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<std::string> filters = {}) {
        return Detail::BindValueTo(input, std::move(getter), std::move(setter), bindingType, std::move(filters));
    }

    // Reactive collections: every add, replace and remove is mirrored as it comes.
    static Platform::Rx::DisposablePtr BindOptionsTo(Platform::RichDropdown* input,
                                                     const Platform::Rx::IReadOnlyReactiveCollection<std::string>& options) {
        return Detail::BindOptionsTo(input, options);
    }
    static Platform::Rx::DisposablePtr BindOptionsTo(
        Platform::RichDropdown* input, const Platform::Rx::IReadOnlyReactiveCollection<Platform::DropdownOption>& options) {
        return Detail::BindOptionsTo(input, options);
    }
    template <class T>
    static Platform::Rx::DisposablePtr BindOptionsTo(Platform::RichDropdown* input,
                                                     const Platform::Rx::IReadOnlyReactiveCollection<T>& options,
                                                     Detail::TextLocator<T> textLocator,
                                                     Detail::SpriteLocator<T> spriteLocator = {}) {
        return Detail::BindOptionsTo<Platform::RichDropdown, T>(input, options, std::move(textLocator), std::move(spriteLocator));
    }
    // A plain collection, polled by its count once a frame: overwrites show only once the
    // count next changes.
    template <class T>
    static Platform::Rx::DisposablePtr BindOptionsTo(Platform::RichDropdown* input, std::shared_ptr<const std::vector<T>> options,
                                                     Detail::TextLocator<T> textLocator,
                                                     Detail::SpriteLocator<T> spriteLocator = {}) {
        return Detail::BindOptionsTo<Platform::RichDropdown, T>(input, std::move(options), std::move(textLocator),
                                                                std::move(spriteLocator));
    }
};

}  // namespace ReactiveExtras::Bindings
