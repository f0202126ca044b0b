#pragma once
// Thin wrappers over the platform's type metadata (Platform::TypeMetadata): bases,
// interfaces, generic arguments, attribute checks and the writable properties that carry
// an attribute.
#include <optional>
#include <typeindex>
#include <vector>

#include "kits/common/FasterList.h"
#include "platform/core/TypeMetadata.h"

namespace Velmo::Common {

class CoreWrapperEx {
public:
    static inline const std::type_index CompilerType{typeid(Platform::CompilerGeneratedAttribute)};

    // The type the member was obtained through.
    static std::type_index GetDeclaringType(const Platform::MemberMeta& memberInfo) { return memberInfo.reflectedType; }
    static const std::vector<std::type_index>& GetInterfacesEx(std::type_index type) {
        return Platform::TypeMetadata::Of(type).interfaces;
    }
    static bool IsInterfaceEx(std::type_index type) { return Platform::TypeMetadata::Of(type).isInterface; }
    static bool IsValueTypeEx(std::type_index type) { return Platform::TypeMetadata::Of(type).isValueType; }
    static bool IsGenericTypeEx(std::type_index type) { return Platform::TypeMetadata::Of(type).IsGeneric(); }
    // None for a type without a described base.
    static std::optional<std::type_index> GetBaseType(std::type_index type) { return Platform::TypeMetadata::Of(type).base; }
    static const std::vector<std::type_index>& GetGenericArgumentsEx(std::type_index type) {
        return Platform::TypeMetadata::Of(type).genericArguments;
    }
    static Platform::AttributeList GetCustomAttributes(std::type_index type, bool inherit) {
        return Platform::TypeMetadata::GetCustomAttributes(type, inherit);
    }

    template <class A>
    static bool ContainsCustomAttribute(const Platform::MemberMeta& memberInfo, bool inherit = false) {
        return Platform::TypeMetadata::Has<A>(memberInfo.attributes);
    }
    // A field, named on its type.
    template <class A>
    static bool ContainsCustomAttribute(std::type_index type, const std::string& field, bool inherit = false) {
        const auto& fields = Platform::TypeMetadata::Of(type).fieldAttributes;
        auto it = fields.find(field);
        return it != fields.end() && Platform::TypeMetadata::Has<A>(it->second);
    }

    // The writable properties carrying A (not counting inherited attributes), declared by
    // the contract and then by each base in turn: the most derived first. None when empty.
    template <class A>
    static std::optional<std::vector<Platform::PropertyMeta>> FindWritablePropertiesWithCustomAttribute(
        std::type_index contract) {
        FasterList<Platform::PropertyMeta> found(8u);
        std::optional<std::type_index> t = contract;
        while (t) {
            const Platform::TypeMeta& m = Platform::TypeMetadata::Of(*t);
            for (const Platform::PropertyMeta& p : m.properties)
                if (!p.isStatic && p.canWrite && Platform::TypeMetadata::Has<A>(p.attributes)) found.Add(p);
            t = m.base;
        }
        if (found.Count() == 0) return std::nullopt;
        return found.ToArray();
    }

    static bool IsCompilerGenerated(std::type_index t) {
        return Platform::TypeMetadata::Has<Platform::CompilerGeneratedAttribute>(GetCustomAttributes(t, true));
    }
    static bool IsCompilerGenerated(const Platform::MemberMeta& memberInfo) {
        return Platform::TypeMetadata::Has<Platform::CompilerGeneratedAttribute>(memberInfo.attributes);
    }
};

}  // namespace Velmo::Common
