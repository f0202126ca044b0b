#pragma once
// A described record to and from JSON text, for values the game keeps as text (the saved
// level order). Fields come from the record's Describe; unknown fields in the text are
// ignored and missing ones keep the record's defaults.
//
//   struct Order { std::vector<int> Items; static void Describe(TypeBuilder<Order>& t) { t.Field("Items", &Order::Items); } };
//   JsonRecord::ToJson(Order{{3, 1, 2}})           // {"Items":[3,1,2]}
//   JsonRecord::FromJson<Order>("{\"Items\":[5]}")
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/TypeBuilder.h"

namespace Platform::JsonRecord {

// Compact (no blanks) unless an indent is given; keys come out in name order.
template <class T>
std::string ToJson(const T& record, int indent = -1) {
    return TypeOf<T>().WriteFields(&record).dump(indent);
}

// Raises ArgumentError (parameter "json") naming the fault when the text is not JSON, not
// an object, or holds a field of the wrong kind.
template <class T>
T FromJson(std::string_view text) {
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) throw ArgumentError("not valid JSON text", "json");
    if (!doc.is_object()) throw ArgumentError("expected a JSON object of the fields of " + TypeOf<T>().name, "json");
    T record{};
    ReadContext ctx("JSON text of " + TypeOf<T>().name);
    ctx.strict = false;
    try {
        TypeOf<T>().ReadFields(&record, doc, ctx);
        ctx.ResolveRefs();
    } catch (const AssetError& e) {
        throw ArgumentError(e.what(), "json");
    }
    return record;
}

}  // namespace Platform::JsonRecord
