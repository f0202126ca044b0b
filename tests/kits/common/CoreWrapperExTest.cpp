/*
 * Queries reflection-like facts about a few small types through CoreWrapperEx. A static
 * initializer first describes the types to TypeMetadata, and the tests then look up bases,
 * interfaces, attributes and properties by type_index. The descriptions must therefore be
 * registered before a test runs, and the expected values follow from what that initializer
 * declares.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kits/common/Attributes.h"
#include "kits/common/CoreWrapperEx.h"

using namespace Velmo::Common;
using Platform::AttributeList;
using Platform::TypeMetadata;

namespace {
struct Marker : Platform::Attribute {
    Platform::AttributeUsage Usage() const override { return {Platform::AttributeTargets::All, false, true}; }
};
struct IThing {};
struct BaseThing {
    virtual ~BaseThing() = default;
};
struct Thing : BaseThing, IThing {};
struct Empty {};

// Initialized ahead of the test registrations below it in this file, so the descriptions are in
// place before the first lookup.
const bool kDescribed = [] {
    TypeMetadata::Describe<IThing>().IsInterface();
    TypeMetadata::Describe<BaseThing>()
        .Attribute(std::make_shared<Marker>())
        .Property<int>("baseWritable", true, AttributeList{std::make_shared<Marker>()})
        .Property<int>("baseReadOnly", false, AttributeList{std::make_shared<Marker>()});
    // "marked" and "shared" differ just in the trailing true, which is enough to keep "shared" out
    // of the writable-property lookup.
    TypeMetadata::Describe<Thing>()
        .Base<BaseThing>()
        .Interface<IThing>()
        .GenericArgument<float>()
        .Property<int>("plain", true)
        .Property<int>("marked", true, AttributeList{std::make_shared<Marker>()})
        .Property<int>("shared", true, AttributeList{std::make_shared<Marker>()}, true)
        .Method("Run")
        .FieldAttribute("hidden", std::make_shared<ReadOnlyAttribute>());
    return true;
}();
}  // namespace

TEST(CoreWrapperEx, TypeFacts) {
    std::type_index thing = typeid(Thing);
    EXPECT_EQ(CoreWrapperEx::GetBaseType(thing), std::type_index(typeid(BaseThing)));
    EXPECT_FALSE(CoreWrapperEx::GetBaseType(typeid(BaseThing)).has_value());
    ASSERT_EQ(CoreWrapperEx::GetInterfacesEx(thing).size(), 1u);
    EXPECT_TRUE(CoreWrapperEx::IsInterfaceEx(typeid(IThing)));
    EXPECT_TRUE(CoreWrapperEx::IsGenericTypeEx(thing));
    EXPECT_EQ(CoreWrapperEx::GetGenericArgumentsEx(thing)[0], std::type_index(typeid(float)));
    EXPECT_FALSE(CoreWrapperEx::IsValueTypeEx(thing));
    // Marker sits on BaseThing alone, so Thing shows it only when the second argument asks for
    // inherited attributes.
    EXPECT_TRUE(CoreWrapperEx::GetCustomAttributes(thing, false).empty());
    EXPECT_EQ(CoreWrapperEx::GetCustomAttributes(thing, true).size(), 1u);
    EXPECT_TRUE(CoreWrapperEx::ContainsCustomAttribute<ReadOnlyAttribute>(thing, "hidden"));
    EXPECT_FALSE(CoreWrapperEx::ContainsCustomAttribute<ReadOnlyAttribute>(thing, "plain"));
    const auto& run = TypeMetadata::Of<Thing>().methods[0];
    EXPECT_EQ(CoreWrapperEx::GetDeclaringType(run), std::type_index(typeid(Thing)));
    EXPECT_FALSE(CoreWrapperEx::IsCompilerGenerated(thing));
    EXPECT_FALSE(CoreWrapperEx::IsCompilerGenerated(run));
    EXPECT_EQ(CoreWrapperEx::CompilerType, std::type_index(typeid(Platform::CompilerGeneratedAttribute)));
}

// Of the five properties, "plain" lacks the marker, "shared" carries the extra flag and
// "baseReadOnly" is not writable, which leaves "marked" from Thing followed by "baseWritable" from
// its base.
TEST(CoreWrapperEx, WritableMarkedPropertiesMostDerivedFirst) {
    auto found = CoreWrapperEx::FindWritablePropertiesWithCustomAttribute<Marker>(typeid(Thing));
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ((*found)[0].name, "marked");
    EXPECT_EQ((*found)[1].name, "baseWritable");
    // Finding nothing gives an empty optional, not an empty vector, so callers must test it before
    // dereferencing.
    EXPECT_FALSE(CoreWrapperEx::FindWritablePropertiesWithCustomAttribute<Marker>(typeid(Empty)).has_value());
}
