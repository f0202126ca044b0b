/*
 * Gives dropdown-like controls their bindings, as templates over the control type C, which needs
 * Value, SetValue, an options list and RefreshShownValue. Selection bindings build accessors over
 * the control and pass them to GenericBindings. Option bindings differ only in how an element
 * becomes an option: the reactive ones all go through Mirror, which applies each change by index,
 * while a plain vector is polled and rebuilt whole. Mirror relies on the option list and the
 * collection having the same order and length, so nothing else should edit the list while it is
 * bound.
 */
#pragma once
// The shared body of DropdownExtensions and RichDropdownExtensions: the selected value by
// index or by option text, and the option list mirroring a collection.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kits/reactive/GenericBindings.h"
#include "kits/reactive/bindings/TextBindingSupport.h"
#include "platform/streams/FrameStreams.h"
#include "platform/streams/ReactiveCollection.h"
#include "platform/ui/Dropdown.h"

namespace ReactiveExtras::Bindings::Detail {

// Required wherever it is taken, but tested only when an option is made or replaced. With an empty
// collection, a missing locator shows up when the first item arrives.
template <class T>
using TextLocator = std::function<std::string(const T&)>;
// Optional: when it is empty, no image is assigned.
template <class T>
using SpriteLocator = std::function<Platform::Ref<Platform::Sprite>(const T&)>;

// The index passes through unchecked in both directions, unlike the text accessors below, which
// look at the option list.
template <class C>
Accessors<int> SelectedIndex(C* input) {
    Platform::Ref<C> e(Require(input));
    return {[e] { return e->Value(); }, [e](const int& v) { e->SetValue(v); }};
}

// The selected option's text; empty when no option is selected (an empty list, an index
// past its end), so that a poll of such a dropdown does not fail.
template <class C>
Getter<std::string> SelectedText(C* input) {
    Platform::Ref<C> e(Require(input));
    return [e] {
        // With three options, index 2 gives the third text, while 3 or -1 gives an empty string.
        const int i = e->Value();
        const auto& options = e->options;
        return i >= 0 && i < static_cast<int>(options.size()) ? options[static_cast<size_t>(i)].text : std::string();
    };
}

// Selects the first option whose text equals the model's current value (ordinal), else 0;
// the value the binding hands over only decides when.
template <class C>
Setter<std::string> SelectByText(C* input, Getter<std::string> model) {
    Platform::Ref<C> e(Require(input));
    // The model is read again at the moment of the call, so whatever value is passed in does not
    // affect the search. With options A, B, B a model value of B selects index 1, and C selects 0.
    return [e, model](const std::string&) {
        const std::string wanted = model();
        const auto& options = e->options;
        for (size_t i = 0; i < options.size(); ++i)
            if (options[i].text == wanted) {
                e->SetValue(static_cast<int>(i));
                return;
            }
        e->SetValue(0);
    };
}

template <class C>
Platform::Rx::DisposablePtr BindValueTo(C* input, PropertyPtr<std::string> property, BindingTypes type,
                                        Filters::FilterList<std::string> filters) {
    if (!property) throw Platform::ArgumentNullError("property");
    // The weak pointer is taken before the property is moved into the binding below. It keeps the
    // text lookup from holding the model alive; once the model is gone the lookup works with an
    // empty string.
    std::weak_ptr<Platform::Rx::ReactiveProperty<std::string>> weak = property;
    Getter<std::string> model = [weak] {
        auto p = weak.lock();
        return p ? p->Value() : std::string();
    };
    return Tie(GenericBindings::Bind<std::string>(SelectedText(input), SelectByText(input, model), std::move(property), type,
                                                  std::move(filters)),
               input);
}

template <class C>
Platform::Rx::DisposablePtr BindValueTo(C* input, Getter<std::string> getter, Setter<std::string> setter, BindingTypes type,
                                        Filters::FilterList<std::string> filters) {
    if (!getter) throw Platform::ArgumentNullError("getter");
    // The getter is copied, not moved, because it serves twice: as the model side of the binding
    // and inside the lookup that picks the option.
    return Tie(GenericBindings::Bind<std::string>(SelectedText(input), SelectByText(input, getter), getter, std::move(setter),
                                                  type, std::move(filters)),
               input);
}

template <class T>
Platform::DropdownOption MakeOption(const T& value, const TextLocator<T>& text, const SpriteLocator<T>& sprite) {
    if (!text) throw Platform::ArgumentNullError("textLocator");
    Platform::DropdownOption option;
    option.text = text(value);
    if (sprite) option.image = sprite(value);
    return option;
}

// Subscribes the three change handlers, then fills the list from the collection; a fill
// that fails ends the subscriptions before the failure goes on.
template <class C, class T, class Add, class Replace, class Make>
Platform::Rx::DisposablePtr Mirror(C* input, const Platform::Rx::IReadOnlyReactiveCollection<T>& options, Add add,
                                   Replace replace, Make make) {
    // The handlers capture the control and the conversion functions but not the collection, which
    // this function uses only until it returns.
    Platform::Ref<C> e(Require(input));
    auto group = std::make_shared<Platform::Rx::CompositeDisposable>();
    group->Add(options.ObserveAdd().Subscribe([e, add](const Platform::Rx::CollectionAddEvent<T>& ev) {
        auto& list = e->options;
        // An index equal to the size is allowed, since an add may append: with three options, 3
        // inserts at the end and 4 throws.
        if (ev.Index < 0 || ev.Index > static_cast<int>(list.size()))
            throw Platform::ArgumentOutOfRangeError("index", "Index was out of range.");
        list.insert(list.begin() + ev.Index, add(ev.Value));
        e->RefreshShownValue();
    }));
    group->Add(options.ObserveReplace().Subscribe([e, replace](const Platform::Rx::CollectionReplaceEvent<T>& ev) {
        auto& list = e->options;
        // Replace needs an existing option, so here an index equal to the size is refused: with
        // three options only 0 to 2 pass.
        if (ev.Index < 0 || ev.Index >= static_cast<int>(list.size()))
            throw Platform::ArgumentOutOfRangeError("index", "Index was out of range.");
        replace(list[static_cast<size_t>(ev.Index)], ev.NewValue);
        e->RefreshShownValue();
    }));
    group->Add(options.ObserveRemove().Subscribe([e](const Platform::Rx::CollectionRemoveEvent<T>& ev) {
        auto& list = e->options;
        if (ev.Index < 0 || ev.Index >= static_cast<int>(list.size()))
            throw Platform::ArgumentOutOfRangeError("index", "Index was out of range.");
        // Later options move down by one, which keeps their positions equal to those in the
        // collection for the next event.
        list.erase(list.begin() + ev.Index);
        e->RefreshShownValue();
    }));
    try {
        // The new list is built aside and moved in only when complete, so a conversion that throws
        // leaves the options shown before untouched.
        std::vector<Platform::DropdownOption> filled;
        for (const T& item : options.Items()) filled.push_back(make(item));
        e->options = std::move(filled);
        e->RefreshShownValue();
    } catch (...) {
        group->Dispose();
        throw;
    }
    return Tie(group, input);
}

template <class C>
Platform::Rx::DisposablePtr BindOptionsTo(C* input, const Platform::Rx::IReadOnlyReactiveCollection<std::string>& options) {
    auto make = [](const std::string& s) {
        Platform::DropdownOption o;
        o.text = s;
        return o;
    };
    // A replaced string changes the option's text and keeps its image.
    auto replace = [](Platform::DropdownOption& o, const std::string& s) { o.text = s; };
    // The same function converts items for the first fill and for later adds, so both give equal
    // options.
    return Mirror<C, std::string>(input, options, make, replace, make);
}

// The records are copied; a replace swaps the whole record.
template <class C>
Platform::Rx::DisposablePtr BindOptionsTo(C* input,
                                          const Platform::Rx::IReadOnlyReactiveCollection<Platform::DropdownOption>& options) {
    auto make = [](const Platform::DropdownOption& o) { return o; };
    auto replace = [](Platform::DropdownOption& o, const Platform::DropdownOption& n) { o = n; };
    return Mirror<C, Platform::DropdownOption>(input, options, make, replace, make);
}

template <class C, class T>
Platform::Rx::DisposablePtr BindOptionsTo(C* input, const Platform::Rx::IReadOnlyReactiveCollection<T>& options,
                                          TextLocator<T> textLocator, SpriteLocator<T> spriteLocator) {
    auto make = [textLocator, spriteLocator](const T& v) { return MakeOption(v, textLocator, spriteLocator); };
    // Without a sprite locator the option keeps the image it had. The text locator is tested
    // before anything is written, so a missing one leaves the option as it was.
    auto replace = [textLocator, spriteLocator](Platform::DropdownOption& o, const T& v) {
        if (!textLocator) throw Platform::ArgumentNullError("textLocator");
        o.text = textLocator(v);
        if (spriteLocator) o.image = spriteLocator(v);
    };
    return Mirror<C, T>(input, options, make, replace, make);
}

// A plain collection reports nothing: its count is compared once a frame with the count
// last shown, and the whole list rebuilt when they differ.
template <class C, class T>
Platform::Rx::DisposablePtr BindOptionsTo(C* input, std::shared_ptr<const std::vector<T>> options, TextLocator<T> textLocator,
                                          SpriteLocator<T> spriteLocator) {
    Platform::Ref<C> e(Require(input));
    if (!options) throw Platform::ArgumentNullError("options");
    // The captured shared pointer keeps the vector alive as long as the poll holds this function.
    auto rebuild = [e, options, textLocator, spriteLocator] {
        std::vector<Platform::DropdownOption> filled;
        for (const T& item : *options) filled.push_back(MakeOption(item, textLocator, spriteLocator));
        e->options = std::move(filled);
        e->RefreshShownValue();
    };
    // The count lives on the heap so that it is shared by copies of the handler and survives from
    // frame to frame.
    auto lastCount = std::make_shared<int>(static_cast<int>(options->size()));
    rebuild();
    auto poll = Platform::Rx::EveryUpdate().Subscribe([options, lastCount, rebuild](const std::int64_t&) {
        const int count = static_cast<int>(options->size());
        // Only the count is looked at: exchanging one item of three keeps it at 3, and the list is
        // not rebuilt until the count differs.
        if (count == *lastCount) return;
        // The count is stored after the rebuild, so a locator that throws leaves the old count in
        // place.
        rebuild();
        *lastCount = count;
    });
    return Tie(poll, input);
}

}  // namespace ReactiveExtras::Bindings::Detail
