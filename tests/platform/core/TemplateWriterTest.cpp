/*
 * Checks that scene objects written to JSON by TemplateWriter come back the same through
 * TemplateReader. The usual path is to build a live tree, write it, read it back as a template,
 * place that in the scene and compare the two. The tests cover a plain subtree, a copy connected
 * to its template, which is stored as differences only, and references that lead out of the
 * written tree. LogRecorder counts the warnings that writing gives.
 */
#include "CoreFixture.h"
#include "platform/core/Assets.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TemplateReader.h"
#include "platform/core/TemplateWriter.h"

using namespace Platform;
using CoreTest::Probe;

namespace {

// Knot's probe refers to the template's own child, which lets the tests tell a reference inherited
// from a template from one that has to be written out.
struct TemplateWriting : CoreTest::CoreFixture {
    void SetUp() override {
        CoreFixture::SetUp();
        Write("resources/Prefabs/Knot.json", R"({"root": {"name": "Knot", "tag": "Player",
            "components": [{"type": "Test.Probe", "fields": {"value": 7, "other": {"ref": "kid"}}}],
            "children": [{"id": "kid", "name": "Kid"}]}})");
    }
    // Reads a written tree back as a template and places it.
    SceneObject* ReadBack(const nlohmann::json& doc, TemplateReader::IdMap& ids) {
        // The tree goes straight from the reader into the scene with no parent, while ids keeps
        // what the reader found for each id.
        return Instantiation::Place(TemplateReader::ReadTemplate(doc, "written.json", Assets::Current(), ids), nullptr);
    }
    // Here k counts only the probes on the object, in component order. A missing one throws
    // instead of reading past the end.
    static Probe* ProbeAt(SceneObject& o, size_t k) { return o.GetComponents<Probe>().at(k); }
};

}  // namespace

TEST_F(TemplateWriting, ALiveSubtreeReadsBackWithItsFieldsPoseAndReferences) {
    StartEngine();
    SceneObject* rig = SceneObject::Create("Rig");
    SceneObject* arm = SceneObject::Create("Arm", &rig->GetTransform());
    SceneObject* twin = SceneObject::Create("Arm", &rig->GetTransform());  // same name: ids must still differ
    arm->SetTag("Player");
    arm->SetLayer(8);
    arm->SetActive(false);
    // 0.1f has no exact binary value, and the position is later compared for equality, so the
    // written number must keep full float precision.
    arm->GetTransform().SetLocalPosition({1.25f, -2, 0.1f});
    arm->GetTransform().SetLocalEulerAngles({0, 0, 30});
    arm->GetTransform().SetLocalScale({2, 0.5f, 1});
    Probe* top = rig->AddComponent<Probe>();
    Probe* first = arm->AddComponent<Probe>();
    Probe* second = arm->AddComponent<Probe>();
    second->SetEnabled(false);
    top->value = 5;
    // References run up, down and sideways in the tree and form a loop: top names second, second
    // names rig, and rig holds top. The reader therefore can't resolve them in one pass from
    // parent to child.
    top->other = twin;
    top->peer = second;  // not the first probe there: named by its own id
    first->label = "first";
    first->peer = top;
    second->value = -3;
    second->other = rig;

    TemplateReader::IdMap ids;
    SceneObject* back = ReadBack(TemplateWriter::WriteTemplate(*rig, Assets::Current()), ids);

    // Stops the test if the count is wrong, since the next two lines index the children.
    ASSERT_EQ(back->Children().size(), 2u);
    SceneObject& arm2 = *back->Children()[0];
    SceneObject& twin2 = *back->Children()[1];
    EXPECT_EQ(back->Name(), "Rig");
    EXPECT_EQ(arm2.Name(), "Arm");
    EXPECT_EQ(twin2.Name(), "Arm");
    EXPECT_EQ(arm2.Tag(), "Player");
    EXPECT_EQ(arm2.Layer(), 8);
    EXPECT_FALSE(arm2.IsActiveSelf());
    EXPECT_EQ(arm2.GetTransform().LocalPosition(), arm->GetTransform().LocalPosition());
    // The reader normalises a written rotation: equal to the last bit or two.
    EXPECT_NEAR(Quaternion::Angle(arm2.GetTransform().LocalRotation(), arm->GetTransform().LocalRotation()), 0, 1e-3);
    EXPECT_EQ(arm2.GetTransform().LocalScale(), arm->GetTransform().LocalScale());

    Probe* top2 = back->GetComponent<Probe>();
    ASSERT_EQ(arm2.GetComponents<Probe>().size(), 2u);
    Probe* first2 = ProbeAt(arm2, 0);
    Probe* second2 = ProbeAt(arm2, 1);
    EXPECT_EQ(top2->value, 5);
    EXPECT_EQ(top2->other.Get(), &twin2);
    EXPECT_EQ(top2->peer.Get(), second2);
    EXPECT_EQ(first2->label, "first");
    // Together with the peer checked above, this shows that references work in both directions
    // between parent and child.
    EXPECT_EQ(first2->peer.Get(), top2);
    EXPECT_EQ(second2->value, -3);
    EXPECT_FALSE(second2->IsEnabled());
    EXPECT_EQ(second2->other.Get(), back);
    // The reader's id map names what the references name.
    for (const auto& [id, target] : ids) EXPECT_NE(target.Get(), nullptr) << id;
}

TEST_F(TemplateWriting, AConnectedCopyIsWrittenAsAnInstanceWithItsPoseChangesAndAdditions) {
    StartEngine();
    auto* knot = Assets::Current().Load<SceneObject>("Prefabs/Knot");
    SceneObject* rig = SceneObject::Create("Rig");
    SceneObject* copy = Instantiate(*knot, &rig->GetTransform());
    // Instantiate alone leaves no link to the template. This call is what makes the writer store
    // the copy as an instance, as the unconnected copy at the end shows.
    copy->ConnectToTemplate(knot);
    copy->SetName("Knot 2");
    copy->GetTransform().SetLocalPosition({3, 4, 0});
    // Differs from the template's 7, so it must appear as an override.
    copy->GetComponent<Probe>()->value = 9;
    Probe* added = copy->AddComponent<Probe>();
    added->peer = copy->GetComponent<Probe>();  // the template's probe, found through its object
    SceneObject::Create("Extra", &copy->GetTransform());

    LogRecorder log;
    const nlohmann::json doc = TemplateWriter::WriteTemplate(*rig, Assets::Current());
    // The probe's reference to Kid equals the template's, so it is neither written nor warned
    // about.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "the template's unchanged reference is its own business";
    const nlohmann::json& node = doc["root"]["children"][0];
    EXPECT_EQ(node["template"], "Prefabs/Knot");
    // Overrides are grouped by component type and hold only changed fields: value is there, while
    // the unchanged other is not.
    EXPECT_EQ(node["overrides"], nlohmann::json::parse(R"({"Test.Probe": {"value": 9}})"));
    // Only the added probe is listed. The template's own probe is covered by the overrides.
    EXPECT_EQ(node["components"].size(), 1u);
    ASSERT_EQ(node["children"].size(), 1u) << "the template's own child is not written again";
    EXPECT_EQ(node["children"][0]["name"], "Extra");
    EXPECT_FALSE(node.contains("tag")) << "the template's tag is kept";

    TemplateReader::IdMap ids;
    SceneObject* back = ReadBack(doc, ids);
    SceneObject& copy2 = *back->Children().at(0);
    EXPECT_EQ(copy2.Name(), "Knot 2");
    EXPECT_EQ(copy2.Tag(), "Player");
    // Reading the node connects the new copy to the same loaded template, so it could be written
    // as an instance again.
    EXPECT_EQ(copy2.TemplateSource(), knot);
    EXPECT_EQ(copy2.GetTransform().LocalPosition(), (Vector3{3, 4, 0}));
    // The template's own components come first and additions follow, so index 0 is the overridden
    // probe and index 1 the added one. The children below keep the same order.
    ASSERT_EQ(copy2.GetComponents<Probe>().size(), 2u);
    EXPECT_EQ(ProbeAt(copy2, 0)->value, 9);
    EXPECT_EQ(ProbeAt(copy2, 0)->other.Get(), copy2.Children().at(0).get()) << "the template's own reference";
    EXPECT_EQ(ProbeAt(copy2, 1)->peer.Get(), ProbeAt(copy2, 0));
    ASSERT_EQ(copy2.Children().size(), 2u);
    EXPECT_EQ(copy2.Children()[1]->Name(), "Extra");

    // An unconnected copy is written in full.
    SceneObject* plain = Instantiate(*knot, nullptr);
    // WriteNode gives the bare object node, whereas WriteTemplate puts it under a "root" key.
    const nlohmann::json full = TemplateWriter::WriteNode(*plain, Assets::Current());
    EXPECT_FALSE(full.contains("template"));
    EXPECT_EQ(full["children"].size(), 1u);
    // The id is "Kid", made from the object's name. The "kid" of the source file does not survive
    // in the copy.
    EXPECT_EQ(full["components"][0]["fields"]["other"], nlohmann::json::parse(R"({"ref": "Kid"})"));
}

TEST_F(TemplateWriting, AnAssetIsWrittenAsItsPathAndAnythingElseOutsideAsNullWithOneWarning) {
    StartEngine();
    auto* knot = Assets::Current().Load<SceneObject>("Prefabs/Knot");
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* rig = SceneObject::Create("Rig");
    Probe* p = rig->AddComponent<Probe>();
    // The loaded template itself, not a copy of it, so it has a resource path that can be written.
    p->other = knot;
    p->peer = outside->AddComponent<Probe>();

    LogRecorder log;
    const nlohmann::json fields = TemplateWriter::WriteNode(*rig, Assets::Current())["components"][0]["fields"];
    // An asset is stored as a plain path string, where an object inside the tree would be a
    // {"ref": ...} object.
    EXPECT_EQ(fields["other"], "Prefabs/Knot");
    EXPECT_TRUE(fields["peer"].is_null());
    // The null peer accounts for the single warning, and the asset reference gives none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Rig' Test.Probe")) << "names the object and the component";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the Test.Probe of 'Outside'"));

    TemplateReader::IdMap ids;
    // The reader expects a "root" key, so the bare node is wrapped in an object with that one key.
    SceneObject* back = ReadBack(nlohmann::json{{"root", TemplateWriter::WriteNode(*rig, Assets::Current())}}, ids);
    // The path leads back to the asset already loaded, hence the same pointer.
    EXPECT_EQ(back->GetComponent<Probe>()->other.Get(), knot);
}
