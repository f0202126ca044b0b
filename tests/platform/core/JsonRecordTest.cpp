/*
 * Checks that described structs turn into JSON text and back. ToJson writes the fields named in
 * Describe, and FromJson starts from a default object and overwrites what the text supplies. Text
 * that is malformed or holds a wrong type ends in an ArgumentError for the parameter "json".
 */
#include "platform/core/JsonRecord.h"
#include "platform/core/TypeBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

struct Inner {
    int n = 7;
    static void Describe(TypeBuilder<Inner>& t) { t.Field("n", &Inner::n); }
};

struct Record {
    std::vector<int> Items;
    std::string label = "none";
    float ratio = 0.5f;
    Inner inner;
    static void Describe(TypeBuilder<Record>& t) {
        t.Field("Items", &Record::Items).Field("label", &Record::label).Field("ratio", &Record::ratio).Field("inner", &Record::inner);
    }
};

struct OnlyItems {
    std::vector<int> Items;
    static void Describe(TypeBuilder<OnlyItems>& t) { t.Field("Items", &OnlyItems::Items); }
};

}  // namespace

TEST(JsonRecord, WritesCompactTextUnlessIndented) {
    EXPECT_EQ(JsonRecord::ToJson(OnlyItems{{3, 1, 2}}), R"({"Items":[3,1,2]})");
    // An empty vector is written as [] and not left out.
    EXPECT_EQ(JsonRecord::ToJson(OnlyItems{}), R"({"Items":[]})");
    EXPECT_EQ(JsonRecord::ToJson(OnlyItems{{1}}, 4), "{\n    \"Items\": [\n        1\n    ]\n}");
}

TEST(JsonRecord, RoundTripsAndDefaultsMissingFields) {
    Record r;
    r.Items = {5, 2, 9};
    r.label = "x";
    r.ratio = 0.1f;
    r.inner.n = -3;
    Record back = JsonRecord::FromJson<Record>(JsonRecord::ToJson(r));
    EXPECT_EQ(back.Items, (std::vector<int>{5, 2, 9}));
    EXPECT_EQ(back.label, "x");
    // Compared exactly on purpose: the written digits must be enough to give back the same float.
    EXPECT_EQ(back.ratio, 0.1f);
    EXPECT_EQ(back.inner.n, -3);

    // Unknown keys are skipped here, at the top and inside "inner", while missing ones keep the
    // defaults from the struct: 0.5 for ratio and 7 for n.
    Record partial = JsonRecord::FromJson<Record>(R"({"label":"y","unknown":[1,2],"inner":{"other":1}})");
    EXPECT_TRUE(partial.Items.empty());
    EXPECT_EQ(partial.label, "y");
    EXPECT_EQ(partial.ratio, 0.5f);
    EXPECT_EQ(partial.inner.n, 7);
}

TEST(JsonRecord, MalformedTextIsAnArgumentErrorNamingTheFault) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The first four rows fail before a field is looked at. The others fail inside Items, where
    // the index counts from zero, and 99999999999 is a whole number too large for a 32-bit int.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"Items\":[1,2", "not valid JSON"},
        {"[1,2,3]", "expected a JSON object"},
        {"42", "expected a JSON object"},
        {R"({"Items":"3,1,2"})", "Items"},
        {R"({"Items":[1,"2"]})", "Items[1]"},
        {R"({"Items":[1.5]})", "expected an integer"},
        {R"({"Items":[99999999999]})", "in range"},
    };
    for (const Case& c : cases) {
        try {
            JsonRecord::FromJson<OnlyItems>(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "json");
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.text << ": " << e.what();
        }
    }
}
