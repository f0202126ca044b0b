/*
 * Tests two hooks of components: the version number by which a scene object shows that its set of
 * components changed, and the check of authored values at load. For the second, a small component
 * that refuses a count below 1 is registered by name and then built from a JSON template.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/TemplateReader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/TypeBuilder.h"

namespace {

class PickyPart : public Platform::Component {
public:
    int count = 1;
    static void Describe(Platform::TypeBuilder<PickyPart>& t) { t.Field("count", &PickyPart::count); }
    // Throws a plain ArgumentError that knows nothing of file or object; the template reader adds
    // both and rethrows it as an AssetError.
    void CheckAuthored() const override {
        if (count < 1) throw Platform::ArgumentError("count must be at least 1");
    }
};
PLATFORM_REGISTER_TYPE(PickyPart, "Tests.PickyPart")

TEST(ComponentHooks, ComponentsVersionChangesOnAddAndRemove) {
    Platform::Engine engine;
    auto* o = Platform::SceneObject::Create("o");
    auto v0 = o->ComponentsVersion();
    auto* c = o->AddComponent<PickyPart>();
    auto v1 = o->ComponentsVersion();
    EXPECT_NE(v0, v1);
    // The version must move right away, without an engine step in between. Only inequality is
    // checked, so the numbers need not rise by one.
    Platform::Destroy(c);
    EXPECT_NE(v1, o->ComponentsVersion());
}

TEST(ComponentHooks, BadAuthoredValueFailsAtLoadNamingTheObject) {
    Platform::Engine engine;
    nlohmann::json doc = nlohmann::json::parse(R"({"root": {"name": "Root", "children": [
        {"name": "Child", "components": [{"type": "Tests.PickyPart", "fields": {"count": 0}}]}]}})");
    try {
        Platform::TemplateReader::ReadTemplate(doc, "picky.json", engine.GetAssets());
        // FAIL records the failure and returns from the test, so the handler below does not take
        // it for the expected error. An exception of another type passes the handler and fails the
        // test as well.
        FAIL() << "expected AssetError";
    } catch (const Platform::AssetError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("picky.json"), std::string::npos) << what;
        EXPECT_NE(what.find("Root/Child"), std::string::npos) << what;
        EXPECT_NE(what.find("count must be at least 1"), std::string::npos) << what;
    }
}

}  // namespace
