#pragma once
// Arrays as JSON text: {"Items":[...]} without blanks. The game keeps its level order so.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/JsonRecord.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/TypeBuilder.h"

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
        static void Describe(Platform::TypeBuilder<Wrapper>& t) { t.Field("Items", &Wrapper::Items); }
    };

    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        return ToJson(array, false);
    }
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
        return Platform::JsonRecord::ToJson(Wrapper<T>{array}, prettyPrint ? 4 : -1);
    }

    // Raises Platform::ArgumentError when the text is not such an object. A text without
    // "Items" gives an empty array.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        return Platform::JsonRecord::FromJson<Wrapper<T>>(json).Items;
    }
};
