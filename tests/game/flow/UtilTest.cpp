/*
 * Checks the helpers for pin travel distances, the search for the nearest target and layer changes
 * by name. The distance helpers are pure arithmetic, while the other two tests build an engine
 * first and then create scene objects to work on.
 */
#include "game/flow/Util.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/flow/Constant.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"

using Quellbrook::Common::Util;

namespace {

// Stands in for a 2D collider: only its transform matters here.
class Target : public Platform::Component {};

Platform::Ref<Target> TargetAt(float x, float y) {
    auto* o = Platform::SceneObject::Create("target");
    o->GetTransform().SetPosition({x, y, 0});
    // The component goes on after the object has been placed, and the returned reference can later
    // be empty if the object is destroyed.
    return o->AddComponent<Target>();
}

}  // namespace

TEST(Util, PinTravel) {
    EXPECT_EQ(Util::DistanceStick(1.321f), 0.215f);
    EXPECT_EQ(Util::DistanceScrollMove(0.9f), 0.0f);
    EXPECT_EQ(Util::DistanceScrollDrag(0.205f), 0.0f);
    struct Case {
        float size, stick, scroll;
    };
    // Single precision in the stated order: (size - 1.321) + 0.215 and size - 0.9.
    const Case cases[] = {{0.0f, (0.0f + -1.321f) + 0.215f, -0.9f},
                          {2.5f, (2.5f + -1.321f) + 0.215f, 2.5f - 0.9f},
                          {1.0e7f, (1.0e7f + -1.321f) + 0.215f, 1.0e7f - 0.9f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Util::DistanceStick(c.size), c.stick) << c.size;
        EXPECT_EQ(Util::DistanceScrollMove(c.size), c.scroll) << c.size;
    }
}

TEST(Util, NearTargetGoesByHorizontalDistanceAlone) {
    Platform::Engine engine;
    auto* self = Platform::SceneObject::Create("self");
    self->GetTransform().SetPosition({10, 0, 0});
    const Platform::Transform& t = self->GetTransform();

    // Two entries share the smallest distance, so this fixes that a later equal one does not
    // replace the first. Their heights of 50 and -50 must not count.
    std::vector<Platform::Ref<Target>> ties{TargetAt(13, 0), TargetAt(9, 50), TargetAt(11, -50)};
    EXPECT_EQ(Util::NearTarget(t, ties), ties[1].Get()) << "distances 3, 1, 1: the first of the nearest";

    // From x = 10 the first two are exactly 100 away and the third 510, so the limit itself is
    // excluded.
    std::vector<Platform::Ref<Target>> far{TargetAt(110, 0), TargetAt(-90, 0), TargetAt(-500, 0)};
    EXPECT_EQ(Util::NearTarget(t, far), nullptr) << "100 or more away is never chosen";

    // Distances 2 and 0.5: the second wins despite being 1000 higher.
    std::vector<Platform::Ref<Target>> vertical{TargetAt(12, 0), TargetAt(10.5f, 1000)};
    EXPECT_EQ(Util::NearTarget(t, vertical), vertical[1].Get());

    std::vector<Platform::Ref<Target>> gone{nullptr, TargetAt(10, 0), TargetAt(14, 0)};
    // This entry stood at distance 0 and would win if destroyed targets were still considered. The
    // next live one, at distance 4, is expected.
    Platform::DestroyImmediate(gone[1].Get());
    EXPECT_EQ(Util::NearTarget(t, gone), gone[2].Get()) << "absent and destroyed entries are skipped";

    EXPECT_EQ(Util::NearTarget(t, std::vector<Platform::Ref<Target>>{}), nullptr);
    EXPECT_EQ(Util::NearTarget(t, std::vector<Platform::Ref<Target>>{nullptr, nullptr}), nullptr);

    // Empties the references but keeps the slots, so the vector's size does not change.
    Util::Clear(ties);
    ASSERT_EQ(ties.size(), 3u);
    for (auto& r : ties) EXPECT_FALSE(r.IsSet());
}

TEST(Util, ChangeLayerByName) {
    Platform::Engine engine;
    auto* o = Platform::SceneObject::Create("o");
    // The object and transform overloads must both end up changing the layer of the same object.
    Util::ChangeLayer(*o, "Water");
    EXPECT_EQ(o->Layer(), Platform::Layers::NameToLayerOf("Water"));
    Util::ChangeLayer(o->GetTransform(), "UI");
    EXPECT_EQ(o->Layer(), Platform::Layers::NameToLayerOf("UI"));
    // An unknown name throws before the layer is touched, so the object keeps UI from the call
    // above.
    EXPECT_THROW(Util::ChangeLayer(*o, "No Such Layer"), Platform::ArgumentOutOfRangeError);
    EXPECT_EQ(o->Layer(), Platform::Layers::NameToLayerOf("UI"));
}
