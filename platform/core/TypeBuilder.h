/*
 * Fills a TypeInfo from a type's Describe body. Field and Method wrap member pointers in callables
 * that take void* or Object&, so loading, cloning and writing need no knowledge of T, while
 * Include wraps a base's field callables again so that they accept a T. Entries are kept in call
 * order. Method replaces an operation of the same name that is already listed, so Include has to
 * come first for a derived type to take over a base's operation.
 */
#pragma once
// What a Describe body needs: the field kinds (FieldTraits) and TypeBuilder's definitions,
// with the JSON library. Included by the .cpp files that describe types, and by headers of
// class templates that describe themselves inline; component headers include only
// TypeRegistry.h.
#include <nlohmann/json.hpp>

#include "platform/core/TypeRegistry.h"
#include "platform/core/FieldTraits.h"

namespace Platform {

template <class T>
template <class F, class C>
    requires std::is_base_of_v<C, T>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, F C::*member) {
    FieldInfo f;
    f.name = name;
    // self must be the address of the T itself: void* keeps no type, so the address of a base part
    // could make the member offset wrong.
    f.read = [member](void* self, const nlohmann::json& v, ReadContext& ctx) {
        FieldTraits<F>::Read(static_cast<T*>(self)->*member, v, ctx);
    };
    f.copy = [member](const void* src, void* dst, CloneContext& ctx) {
        FieldTraits<F>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, ctx);
    };
    f.write = [member](const void* self) { return FieldTraits<F>::Write(static_cast<const T*>(self)->*member); };
    info_.fields.push_back(std::move(f));
    return *this;
}

namespace Detail {
// const and references are stripped first, so const std::string& counts as Text, while double or
// long matches no branch and stops the build.
template <class A>
constexpr CallArgKind MethodArgKind() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return CallArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>) return CallArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return CallArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return CallArgKind::Text;
    else static_assert(sizeof(A) == 0, "an authored operation takes nothing or one int, float, bool or text");
}
}  // namespace Detail

template <class T>
template <class R, class C, class... A>
    requires std::is_base_of_v<C, T>
TypeBuilder<T>& TypeBuilder<T>::Method(std::string name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<Object, T>, "authored calls run on engine objects");
    static_assert(sizeof...(A) <= 1, "an authored operation takes nothing or one int, float, bool or text");
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (sizeof...(A) == 1) m.argument = Detail::MethodArgKind<A...>();
    m.invoke = [fn](Object& self, const CallArgument& arg) {
        // An object that is not a T is left alone and the call does nothing.
        T* t = dynamic_cast<T*>(&self);
        if (t == nullptr) return;
        // std::get throws std::bad_variant_access unless arg holds exactly this type; an int is
        // not widened to float.
        if constexpr (sizeof...(A) == 0) {
            (t->*fn)();
        } else {
            (t->*fn)(std::get<std::remove_cvref_t<A>...>(arg));
        }
    };
    for (auto& existing : info_.methods)
        if (existing.name == m.name) {
            existing = std::move(m);  // a derived type's operation replaces the base's of that name
            return *this;
        }
    info_.methods.push_back(std::move(m));
    return *this;
}

template <class T>
template <class Base>
    requires std::is_base_of_v<Base, T>
TypeBuilder<T>& TypeBuilder<T>::Include() {
    // Operations need no wrapper, since their callables take Object& and do their own cast.
    for (const MethodInfo& bm : TypeOf<Base>().methods) info_.methods.push_back(bm);
    for (const auto& [base, up] : TypeOf<Base>().upcasts) {
        // Going through T lets the compiler adjust the address: if Base starts 16 bytes into T, up
        // gets p + 16, where a direct cast from void* would keep p.
        info_.upcasts[base] = [up = up](void* p) { return up(static_cast<Base*>(static_cast<T*>(p))); };
    }
    for (const FieldInfo& bf : TypeOf<Base>().fields) {
        FieldInfo f;
        f.name = bf.name;
        f.read = [r = bf.read](void* self, const nlohmann::json& v, ReadContext& ctx) {
            r(static_cast<Base*>(static_cast<T*>(self)), v, ctx);
        };
        f.copy = [c = bf.copy](const void* src, void* dst, CloneContext& ctx) {
            c(static_cast<const Base*>(static_cast<const T*>(src)), static_cast<Base*>(static_cast<T*>(dst)), ctx);
        };
        f.write = [w = bf.write](const void* self) { return w(static_cast<const Base*>(static_cast<const T*>(self))); };
        info_.fields.push_back(std::move(f));
    }
    return *this;
}

}  // namespace Platform
