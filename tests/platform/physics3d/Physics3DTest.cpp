/*
 * Checks the 3D rigid body and box collider as components: what their setters refuse, what they
 * read from authored JSON and what a copy keeps. No simulation step is run; values are set or read
 * in and then compared. Authored data is built in memory by one helper and passed to the template
 * reader, so the file names given to the reader are only labels. The box test also follows the
 * world bounds through a move, a scale and a turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TemplateReader.h"
#include "platform/core/Transform.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"

using namespace Platform;

namespace {
nlohmann::json OneComponent(const std::string& type, nlohmann::json fields) {
    // The JSON library turns a braced list of string-keyed pairs into an object and any other list
    // into an array. The extra pair of braces round type and fields therefore makes "components"
    // an array holding one object.
    return {{"root", {{"name", "body"}, {"components", {{{"type", type}, {"fields", std::move(fields)}}}}}}};
}
}  // namespace

TEST(Rigidbody, SettersRejectWhatNoBodyCouldHave) {
    Engine engine;
    auto* rb = SceneObject::Create("body")->AddComponent<Rigidbody>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(rb->SetMass(0.0f), ArgumentOutOfRangeError);
    // NaN compares false with everything, so a plain "mass <= 0" test would let it through.
    EXPECT_THROW(rb->SetMass(nan), ArgumentOutOfRangeError);
    EXPECT_THROW(rb->SetDrag(-0.1f), ArgumentOutOfRangeError);
    EXPECT_THROW(rb->SetAngularDrag(std::numeric_limits<float>::infinity()), ArgumentOutOfRangeError);
    // Bit 6 is 64, the next one above the three rotation flags, which together make 56.
    EXPECT_THROW(rb->SetConstraints(static_cast<RigidbodyConstraints>(1 << 6)), ArgumentOutOfRangeError);
    EXPECT_THROW(rb->SetCollisionDetectionMode(static_cast<CollisionDetectionMode>(4)), ArgumentOutOfRangeError);
    // Caught by hand to read the parameter's name. If nothing were thrown, the mass would be -1
    // and the check below would fail.
    try {
        rb->SetMass(-1.0f);
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "mass");
    }
    EXPECT_EQ(rb->Mass(), 1.0f) << "a rejected value leaves the old one";
    EXPECT_EQ(rb->AngularDrag(), 0.05f);
    EXPECT_TRUE(rb->UseGravity());
}

TEST(Rigidbody, FreezeRotationIsTheThreeRotationFlags) {
    Engine engine;
    auto* rb = SceneObject::Create("body")->AddComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationZ);
    EXPECT_FALSE(rb->FreezeRotation()) << "one axis is not all three";
    rb->SetFreezeRotation(true);
    // The lone Z flag is absorbed into the full set, and the position flag is kept.
    EXPECT_EQ(rb->Constraints(), RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(rb->FreezeRotation());
    // Clears all three rotation flags, including the Z flag that was set on its own at the start.
    rb->SetFreezeRotation(false);
    EXPECT_EQ(rb->Constraints(), RigidbodyConstraints::FreezePositionY) << "position freezes stay";
}

TEST(Rigidbody, AuthoredFieldsAreReadCheckedAndCopied) {
    Engine engine;
    // Constraints 56 is 8 + 16 + 32, the three rotation flags, and mode 2 is ContinuousDynamic.
    // The fractions are exact in binary, so the checks can use plain equality.
    auto root = TemplateReader::ReadTemplate(
        OneComponent("Platform.Rigidbody", {{"mass", 2.5}, {"drag", 0.5}, {"angularDrag", 1}, {"constraints", 56},
                                            {"useGravity", false}, {"isKinematic", true}, {"collisionDetectionMode", 2}}),
        "body.json", engine.GetAssets());
    auto* rb = root->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->Mass(), 2.5f);
    EXPECT_EQ(rb->Drag(), 0.5f);
    EXPECT_EQ(rb->AngularDrag(), 1.0f);
    EXPECT_TRUE(rb->FreezeRotation());
    EXPECT_FALSE(rb->UseGravity());
    EXPECT_TRUE(rb->IsKinematic());
    EXPECT_EQ(rb->GetCollisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);

    // Copying the component gives a new body with the authored values, not the defaults of mass 1
    // and no constraints.
    Rigidbody* copy = Instantiate(*rb);
    EXPECT_EQ(copy->Mass(), 2.5f);
    EXPECT_EQ(copy->Constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(copy->IsKinematic());

    // Each entry has a single bad field, so the failure can only come from that one. The limits
    // are those of the setters, reached here through authored data.
    for (auto bad : {nlohmann::json{{"mass", 0}}, nlohmann::json{{"drag", -1}}, nlohmann::json{{"constraints", 128}},
                     nlohmann::json{{"collisionDetectionMode", -1}}}) {
        EXPECT_THROW(TemplateReader::ReadTemplate(OneComponent("Platform.Rigidbody", bad), "bad.json", engine.GetAssets()),
                     std::exception)
            << bad.dump();
    }
}

TEST(BoxCollider, WorldBoundsFollowTheTransform) {
    Engine engine;
    SceneObject* o = SceneObject::Create("box");
    auto* box = o->AddComponent<BoxCollider>();
    box->SetCenter({1, 0, 0});
    box->SetSize({2, 4, 6});
    EXPECT_EQ(box->GetBounds(), Bounds({1, 0, 0}, {2, 4, 6}));

    o->GetTransform().SetPosition({10, 0, 0});
    o->GetTransform().SetLocalScale({2, 1, 1});
    // The centre offset is scaled before the position is added: 1 * 2 + 10 = 12. The width doubles
    // from 2 to 4.
    EXPECT_EQ(box->GetBounds(), Bounds({12, 0, 0}, {4, 4, 6}));

    // A quarter turn about z swaps the x and y extents, centre offset included.
    o->GetTransform().SetLocalScale({1, 1, 1});
    o->GetTransform().SetEulerAngles({0, 0, 90});
    // The offset (1, 0, 0) turns into (0, 1, 0), which puts the centre at (10, 1, 0). The 2 by 4
    // face becomes 4 by 2, and the depth of 6 lies along the axis and stays.
    Bounds turned = box->GetBounds();
    EXPECT_NEAR(turned.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(turned.center.y, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.Size().x, 4.0f, 1e-5f);
    EXPECT_NEAR(turned.Size().y, 2.0f, 1e-5f);
    EXPECT_NEAR(turned.Size().z, 6.0f, 1e-5f);

    EXPECT_THROW(box->SetSize({1, -1, 1}), ArgumentOutOfRangeError);
    EXPECT_THROW(TemplateReader::ReadTemplate(OneComponent("Platform.BoxCollider", {{"size", {1, -2, 1}}}), "bad.json",
                                              engine.GetAssets()),
                 std::exception);
    auto root = TemplateReader::ReadTemplate(
        OneComponent("Platform.BoxCollider", {{"isTrigger", true}, {"center", {0, 1, 2}}, {"size", {3, 3, 3}}}),
        "box.json", engine.GetAssets());
    auto* read = root->GetComponent<BoxCollider>();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsTrigger());
    EXPECT_EQ(read->Center(), (Vector3{0, 1, 2}));
    EXPECT_EQ(read->Size(), (Vector3{3, 3, 3}));
}
