// Strategy objects held by a field through an interface: made by registered type name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/TypeBuilder.h"

using namespace Platform;

namespace {

// The field type of Holder. It is abstract, so a reader cannot create one from the field's type
// alone and needs the type name in the data.
class ISound {
public:
    virtual ~ISound() = default;
    virtual std::string Say() const = 0;
};

struct Loud : ISound {
    int volume = 1;
    // Left out of Describe, so it is neither read from JSON, carried into a clone nor written
    // back.
    int plays = 0;  // run-time state
    // Include names ISound as a described base, which is what lets a Loud be placed in a field of
    // that interface type.
    static void Describe(TypeBuilder<Loud>& t) { t.Include<ISound>().Field("volume", &Loud::volume); }
    std::string Say() const override { return "loud " + std::to_string(volume); }
};

// Reaches the interface through a described base with fields of its own.
struct Tuned : ISound {
    float pitch = 1.0f;
    static void Describe(TypeBuilder<Tuned>& t) { t.Include<ISound>().Field("pitch", &Tuned::pitch); }
};
// Inherits the pitch field through Include, so its JSON may set pitch and bells side by side in
// one "fields" object.
struct Chime final : Tuned {
    int bells = 2;
    static void Describe(TypeBuilder<Chime>& t) { t.Include<Tuned>().Field("bells", &Chime::bells); }
    std::string Say() const override { return "chime " + std::to_string(bells); }
};

// Registered, but not a sound.
struct Plain {
    int n = 0;
    static void Describe(TypeBuilder<Plain>& t) { t.Field("n", &Plain::n); }
};

struct Holder {
    std::shared_ptr<ISound> sound;
    static void Describe(TypeBuilder<Holder>& t) { t.Field("sound", &Holder::sound); }
};

// Runs the same field reader as real data does, with a made-up file name. Parse errors and
// AssetErrors pass through to the caller.
Holder Read(const std::string& text) {
    Holder h;
    ReadContext ctx("Held.json");
    // Kept in a named variable so that "holder" stays on the path while fields are read; messages
    // then begin with "Held.json: holder.".
    auto scope = ctx.Push("holder");
    TypeOf<Holder>().ReadFields(&h, nlohmann::json::parse(text), ctx);
    return h;
}

}  // namespace

PLATFORM_REGISTER_TYPE(Loud, "Test.Loud")
PLATFORM_REGISTER_TYPE(Chime, "Test.Chime")
PLATFORM_REGISTER_TYPE(Plain, "Test.Plain")

TEST(HeldRecord, MadeByRegisteredNameDirectlyOrThroughADescribedBase) {
    Holder loud = Read(R"({"sound": {"type": "Test.Loud", "fields": {"volume": 3}}})");
    ASSERT_TRUE(loud.sound);
    EXPECT_EQ(loud.sound->Say(), "loud 3");
    // Dereferencing makes typeid look at the object itself, so this compares the created type and
    // not ISound.
    EXPECT_EQ(typeid(*loud.sound), typeid(Loud));

    Holder chime = Read(R"({"sound": {"type": "Test.Chime", "fields": {"bells": 5, "pitch": 0.5}}})");
    ASSERT_TRUE(chime.sound);
    EXPECT_EQ(chime.sound->Say(), "chime 5");
    EXPECT_EQ(dynamic_cast<Chime&>(*chime.sound).pitch, 0.5f);

    // Without "fields" the object keeps its defaults, here volume 1. An explicit null is valid as
    // well and leaves the pointer empty.
    EXPECT_EQ(Read(R"({"sound": {"type": "Test.Loud"}})").sound->Say(), "loud 1");
    EXPECT_FALSE(Read(R"({"sound": null})").sound);
}

TEST(HeldRecord, BadEntriesNameTheFileTheFieldAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The rows go from the outside in: the shape of the entry, its type name, stray keys beside
    // it, then the contents of "fields". The path in each message is expected to reach down to the
    // faulty key.
    const Case cases[] = {
        {R"({"sound": 3})", "Held.json: holder.sound: expected null or {\"type\""},
        {R"({"sound": {"fields": {}}})", "holder.sound: expected null or {\"type\""},
        {R"({"sound": {"type": "Test.Nope"}})", "holder.sound.type: a registered type name, not \"Test.Nope\""},
        {R"({"sound": {"type": "Test.Plain"}})", "holder.sound.type: a type that is"},
        {R"({"sound": {"type": "Test.Loud", "volume": 2}})", "holder.sound.volume: \"type\" or \"fields\""},
        {R"({"sound": {"type": "Test.Loud", "fields": {"volume": "high"}}})", "holder.sound.fields.volume: expected an integer"},
        {R"({"sound": {"type": "Test.Loud", "fields": {"gain": 1}}})", "holder.sound.fields.gain: a field of"},
    };
    for (const auto& c : cases) {
        try {
            Read(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(HeldRecord, ACloneGetsItsOwnCopyOfTheAuthoredFieldsAndWritingRoundTrips) {
    Holder a = Read(R"({"sound": {"type": "Test.Loud", "fields": {"volume": 4}}})");
    // Gives the source a value that only a plain C++ copy would carry over, which the check on
    // copy.plays relies on.
    dynamic_cast<Loud&>(*a.sound).plays = 9;
    Holder b;
    CloneContext ctx;
    TypeOf<Holder>().CopyFields(&a, &b, ctx);
    ASSERT_TRUE(b.sound);
    // Assigning one Holder to another would share the pointer; CopyFields must make a second
    // object, so that changes to one sound do not show in the other.
    EXPECT_NE(b.sound.get(), a.sound.get());
    auto& copy = dynamic_cast<Loud&>(*b.sound);
    EXPECT_EQ(copy.volume, 4);
    EXPECT_EQ(copy.plays, 0);

    const nlohmann::json written = TypeOf<Holder>().WriteFields(&a);
    // The run-time value 9 does not appear, so the output equals the JSON that was read. The
    // comparison is on parsed values, so spacing plays no part.
    EXPECT_EQ(written, nlohmann::json::parse(R"({"sound": {"type": "Test.Loud", "fields": {"volume": 4}}})"));
    EXPECT_EQ(Read(written.dump()).sound->Say(), "loud 4");
    const Holder empty;
    EXPECT_EQ(TypeOf<Holder>().WriteFields(&empty), nlohmann::json::parse(R"({"sound": null})"));
}
