#pragma once
// What the type registry knows beyond authored fields: attributes on types, fields and
// properties, a type's properties (writable or not), its base, interfaces, generic
// arguments and methods. Types describe it once, beside their authored fields:
//
//   Platform::TypeMetadata::Describe<LevelRoot>()
//       .Base<Component>()
//       .FieldAttribute("levelIndex", std::make_shared<ReadOnlyAttribute>());
//
// Attributes say where they may be placed and whether more than one may sit on a member;
// placing one against that is an InvalidOperationError at registration.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Platform {

enum class AttributeTargets : unsigned { Type = 1, Field = 2, Property = 4, Method = 8, All = 15 };
constexpr AttributeTargets operator|(AttributeTargets a, AttributeTargets b) {
    return static_cast<AttributeTargets>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasTarget(AttributeTargets set, AttributeTargets t) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(t)) != 0;
}

struct AttributeUsage {
    AttributeTargets validOn = AttributeTargets::All;
    bool allowMultiple = false;
    // Whether a derived type or an overriding member sees it too.
    bool inherited = true;
};

class Attribute {
public:
    virtual ~Attribute() = default;
    virtual AttributeUsage Usage() const { return {}; }
};

// The base of attributes the inspector draws on fields.
class PropertyAttribute : public Attribute {
public:
    AttributeUsage Usage() const override { return {AttributeTargets::Field, false, true}; }
};

// The compiler-generated marker. C++ has no generated members to mark, so nothing carries it;
// it exists so that code asking for it gets a definite "no".
class CompilerGeneratedAttribute final : public Attribute {
public:
    AttributeUsage Usage() const override { return {AttributeTargets::All, false, false}; }
};

using AttributeList = std::vector<std::shared_ptr<const Attribute>>;

struct TypeMeta;

// A member seen through a type: `reflectedType` is the type it was obtained through.
struct MemberMeta {
    std::string name;
    std::type_index declaringType = typeid(void);
    std::type_index reflectedType = typeid(void);
    AttributeList attributes;
};

struct PropertyMeta : MemberMeta {
    std::type_index propertyType = typeid(void);
    bool canWrite = false;
    bool isStatic = false;
};

struct MethodMeta : MemberMeta {};

struct TypeMeta {
    std::type_index type = typeid(void);
    std::optional<std::type_index> base;
    std::vector<std::type_index> interfaces;
    std::vector<std::type_index> genericArguments;
    bool isInterface = false;
    bool isValueType = false;
    AttributeList attributes;
    // Field name -> its attributes.
    std::unordered_map<std::string, AttributeList> fieldAttributes;
    // Declared by this type itself, in declaration order.
    std::vector<PropertyMeta> properties;
    std::vector<MethodMeta> methods;

    bool IsGeneric() const { return !genericArguments.empty(); }
};

class TypeMetadata {
public:
    template <class T>
    class Builder;

    // The (possibly empty) description of a type; every type has one.
    static const TypeMeta& Of(std::type_index type);
    template <class T>
    static const TypeMeta& Of() {
        return Of(std::type_index(typeid(T)));
    }
    template <class T>
    static Builder<T> Describe();

    // Attributes on the type, with its bases' inherited ones when `inherit` (own first).
    static AttributeList GetCustomAttributes(std::type_index type, bool inherit);
    // Whether an attribute of that class (or derived from it) sits on the type, field or member.
    template <class A>
    static bool Has(const AttributeList& list) {
        for (const auto& a : list)
            if (dynamic_cast<const A*>(a.get()) != nullptr) return true;
        return false;
    }

private:
    static TypeMeta& Mutable(std::type_index type);
    static void Check(const AttributeList& existing, const Attribute& a, AttributeTargets where, std::string_view what);
};

template <class T>
class TypeMetadata::Builder {
public:
    Builder& Attribute(std::shared_ptr<const Platform::Attribute> a) {
        Check(m_.attributes, *a, AttributeTargets::Type, "a type");
        m_.attributes.push_back(std::move(a));
        return *this;
    }
    Builder& FieldAttribute(const std::string& field, std::shared_ptr<const Platform::Attribute> a) {
        auto& list = m_.fieldAttributes[field];
        Check(list, *a, AttributeTargets::Field, "field " + field);
        list.push_back(std::move(a));
        return *this;
    }
    template <class B>
        requires std::is_base_of_v<B, T>
    Builder& Base() {
        m_.base = std::type_index(typeid(B));
        return *this;
    }
    template <class I>
    Builder& Interface() {
        m_.interfaces.emplace_back(typeid(I));
        return *this;
    }
    template <class A>
    Builder& GenericArgument() {
        m_.genericArguments.emplace_back(typeid(A));
        return *this;
    }
    Builder& IsInterface(bool v = true) {
        m_.isInterface = v;
        return *this;
    }
    Builder& IsValueType(bool v = true) {
        m_.isValueType = v;
        return *this;
    }
    template <class P>
    Builder& Property(std::string name, bool canWrite, AttributeList attributes = {}, bool isStatic = false) {
        PropertyMeta p;
        p.name = std::move(name);
        p.declaringType = p.reflectedType = std::type_index(typeid(T));
        p.propertyType = std::type_index(typeid(P));
        p.canWrite = canWrite;
        p.isStatic = isStatic;
        AttributeList checked;
        for (auto& a : attributes) {
            Check(checked, *a, AttributeTargets::Property, "property " + p.name);
            checked.push_back(a);
        }
        p.attributes = std::move(checked);
        m_.properties.push_back(std::move(p));
        return *this;
    }
    Builder& Method(std::string name, AttributeList attributes = {}) {
        MethodMeta mm;
        mm.name = std::move(name);
        mm.declaringType = mm.reflectedType = std::type_index(typeid(T));
        mm.attributes = std::move(attributes);
        m_.methods.push_back(std::move(mm));
        return *this;
    }

private:
    friend class TypeMetadata;
    explicit Builder(TypeMeta& m) : m_(m) {}
    TypeMeta& m_;
};

template <class T>
TypeMetadata::Builder<T> TypeMetadata::Describe() {
    TypeMeta& m = Mutable(std::type_index(typeid(T)));
    m.isValueType = m.isValueType || (!std::is_polymorphic_v<T> && std::is_trivially_copyable_v<T>);
    return Builder<T>(m);
}

}  // namespace Platform
