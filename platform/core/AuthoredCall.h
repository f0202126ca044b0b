#pragma once
// Calls authored in scene data: a list of (target, operation, optional argument) that a
// control or a component runs when its event happens.
//
//   "onClick": [{"target": {"ref": "popup"}, "method": "SelectAudio"},
//               {"target": {"ref": "slider"}, "method": "SetValue", "argument": 0.5}]
//
// The target names a component of the file, or a scene object (then its first component whose
// type has the operation). The operation is one its type lists with TypeBuilder::Method, taking
// nothing or one int, float, bool or text. An event that carries a value (AuthoredEvent<bool>
// for a toggle, AuthoredEvent<float> for a slider) hands it to operations of that kind that
// were authored without an argument. Anything else fails at load, naming the file, the field
// path and the operation. A call whose target has been destroyed is skipped.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {

namespace Detail {
struct AuthoredCallAccess;
}

class AuthoredCall {
public:
    /// The component the operation runs on (weak).
    Ref<Component> target;
    /// The operation's name, as its type lists it.
    std::string method;
    /// The authored argument; none when the operation takes nothing or takes the event's value.
    CallArgument argument;

    // A call made in code, checked as at load; `dynamicKind` is what the event carries.
    // Throws ArgumentError when the target's type has no such operation or the argument does
    // not fit.
    static AuthoredCall To(Component& target, std::string method, CallArgument argument = {},
                           CallArgKind dynamicKind = CallArgKind::None);

    // Runs the operation; `eventValue` goes to an operation that takes the event's value.
    // False when the target is gone (nothing runs).
    bool Invoke(const CallArgument& eventValue = {}) const;
    CallArgKind Takes() const { return takes_; }
    bool IsResolved() const { return static_cast<bool>(invoke_); }

private:
    friend struct Detail::AuthoredCallAccess;
    std::function<void(Object&, const CallArgument&)> invoke_;
    CallArgKind takes_ = CallArgKind::None;
    bool usesEventValue_ = false;
};

namespace Detail {
template <class T>
constexpr CallArgKind KindOf() {
    if constexpr (std::is_same_v<T, bool>) return CallArgKind::Bool;
    else if constexpr (std::is_same_v<T, int>) return CallArgKind::Int;
    else if constexpr (std::is_same_v<T, float>) return CallArgKind::Float;
    else if constexpr (std::is_same_v<T, std::string>) return CallArgKind::Text;
    else static_assert(sizeof(T) == 0, "an authored event carries nothing or one bool, int, float or text");
}

struct AuthoredCallAccess {
    // Reads a list of calls; `dynamicKind` is what the event carries.
    static void ReadList(std::vector<AuthoredCall>& out, const nlohmann::json& v, ReadContext& ctx, CallArgKind dynamicKind);
    static void CopyList(std::vector<AuthoredCall>& d, const std::vector<AuthoredCall>& s, CloneContext& ctx);
    static nlohmann::json WriteList(const std::vector<AuthoredCall>& v);
    // Finds the operation on the target (a component or a scene object) and binds `call` to it.
    // Returns an empty text on success, else what went wrong.
    static std::string Bind(AuthoredCall& call, Object& target, CallArgKind dynamicKind);
};
}  // namespace Detail

// An authored list of calls, run in authored order. `Value` is nothing (a click) or the one
// value the event carries.
template <class... Value>
class AuthoredEvent {
    static_assert(sizeof...(Value) <= 1, "an authored event carries at most one value");

public:
    std::vector<AuthoredCall> calls;

    static constexpr CallArgKind kCarries = [] {
        if constexpr (sizeof...(Value) == 0) return CallArgKind::None;
        else return Detail::KindOf<std::decay_t<Value>...>();
    }();

    void Invoke(const Value&... value) const {
        CallArgument eventValue;
        if constexpr (sizeof...(Value) == 1) eventValue = CallArgument(std::in_place_type<std::decay_t<Value>...>, value...);
        // A call may destroy or change the owner of this list: run over a copy.
        auto snapshot = calls;
        for (const auto& c : snapshot) c.Invoke(eventValue);
    }
    // Adds a call made in code (checked as at load).
    void Add(Component& target, std::string method, CallArgument argument = {}) {
        calls.push_back(AuthoredCall::To(target, std::move(method), std::move(argument), kCarries));
    }
    size_t Count() const { return calls.size(); }
    bool Empty() const { return calls.empty(); }
};

template <class... Value>
struct FieldTraits<AuthoredEvent<Value...>> {
    using E = AuthoredEvent<Value...>;
    static void Read(E& out, const nlohmann::json& v, ReadContext& ctx) {
        Detail::AuthoredCallAccess::ReadList(out.calls, v, ctx, E::kCarries);
    }
    static void Copy(E& d, const E& s, CloneContext& ctx) { Detail::AuthoredCallAccess::CopyList(d.calls, s.calls, ctx); }
    static nlohmann::json Write(const E& v) { return Detail::AuthoredCallAccess::WriteList(v.calls); }
};

}  // namespace Platform
