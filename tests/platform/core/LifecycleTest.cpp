/*
 * Checks when component handlers run and in which order, from creation through frames to
 * destruction and scene changes. Probe components record calls such as "A:Create" in a shared
 * list; TakeCalls hands over what has gathered and empties it, so tests call it before the action
 * they want to observe. Time passes only through Step, which makes end-of-frame work visible as a
 * separate stage. Further tests cover parenting and the shared list of moved transforms.
 */
#include "CoreFixture.h"

#include <algorithm>

#include "platform/core/Assets.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Scene.h"

PLATFORM_REGISTER_TYPE(CoreTest::Probe, "Test.Probe")

using namespace Platform;
using CoreTest::Probe;
using Calls = std::vector<std::string>;

namespace {

struct Ordered : CoreTest::CoreFixture {};

// Sets the active state before the caller can add components, so those added to an inactive object
// do not run their handlers yet.
SceneObject* Make(const std::string& name, Transform* parent = nullptr, bool active = true) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->SetActive(active);
    return o;
}

}  // namespace

TEST_F(Ordered, CreationHandlersRunAfterTheWholeTemplateExistsThenStartBeforeFirstUpdate) {
    // The reference in A points to an object that comes later in the same file, so it can be
    // resolved only once the whole tree exists.
    Write("resources/Prefabs/Trio.json", R"({"root": {"id": "a", "name": "A",
        "components": [{"type": "Test.Probe", "fields": {"peer": {"ref": "c"}}}],
        "children": [{"id": "b", "name": "B", "components": [{"type": "Test.Probe"}],
                      "children": [{"id": "c", "name": "C", "components": [{"type": "Test.Probe"}]}]}]}})");
    StartEngine();
    auto* original = Assets::Current().Load<SceneObject>("Prefabs/Trio");
    EXPECT_TRUE(TakeCalls().empty()) << "a template is inert";

    SceneObject* copy = Instantiate(*original);
    // Parents come before children, and each object gets Create and Enable together before the
    // next one is reached.
    EXPECT_EQ(TakeCalls(), (Calls{"A:Create", "A:Enable", "B:Create", "B:Enable", "C:Create", "C:Enable"}));
    // The root's reference points into the copy, not into the template.
    Probe* a = copy->GetComponent<Probe>();
    // The search includes the object it starts from, so the indexes are A 0, B 1 and C 2.
    Probe* c = copy->GetComponentsInChildren<Probe>()[2];
    EXPECT_EQ(a->peer.Get(), c);

    Probe::recordUpdates = true;
    Step();
    Calls first = TakeCalls();
    ASSERT_GE(first.size(), 6u);
    // Only the first three entries are compared: the claim is that all Start calls precede the
    // first update, whatever follows them.
    EXPECT_EQ((Calls(first.begin(), first.begin() + 3)), (Calls{"A:Start", "B:Start", "C:Start"}));
}

TEST_F(Ordered, ActivationTable) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& parent, SceneObject& child)> act;
        Calls expected;
    };
    // Each case begins with P inactive and K active beneath it, both carrying a Probe that has not
    // run yet.
    std::vector<Case> cases = {
        {"inactive object runs nothing until activated, then create+enable at once",
         [](SceneObject& p, SceneObject&) { p.SetActive(true); },
         {"P:Create", "P:Enable", "K:Create", "K:Enable"}},
        {"activating again after a deactivation enables without creating",
         [](SceneObject& p, SceneObject&) {
             p.SetActive(true);
             p.SetActive(false);
             p.SetActive(true);
         },
         {"P:Create", "P:Enable", "K:Create", "K:Enable", "P:Disable", "K:Disable", "P:Enable", "K:Enable"}},
        {"an inactive child stays untouched when its parent activates",
         [](SceneObject& p, SceneObject& k) {
             // K is switched off while P is still inactive, so it has had no Create and owes no
             // Disable.
             k.SetActive(false);
             p.SetActive(true);
         },
         {"P:Create", "P:Enable"}},
        {"disabling a component only disables it",
         [](SceneObject& p, SceneObject& k) {
             p.SetActive(true);
             k.GetComponent<Probe>()->SetEnabled(false);
             k.GetComponent<Probe>()->SetEnabled(true);
         },
         {"P:Create", "P:Enable", "K:Create", "K:Enable", "K:Disable", "K:Enable"}},
    };
    for (auto& c : cases) {
        StartEngine();
        SceneObject* p = Make("P", nullptr, false);
        p->AddComponent<Probe>();
        // K is active itself but does not count as active under an inactive parent, hence the
        // empty list checked below.
        SceneObject* k = Make("K", &p->GetTransform());
        k->AddComponent<Probe>();
        EXPECT_TRUE(TakeCalls().empty()) << c.name;
        c.act(*p, *k);
        EXPECT_EQ(TakeCalls(), c.expected) << c.name;
        engine_.reset();
        // Shutting down the engine may record calls too; they are dropped so that the next case
        // starts with an empty list.
        TakeCalls();
    }
}

TEST_F(Ordered, DestroyRemovesAtEndOfFrameAndHandlesReportIt) {
    StartEngine();
    SceneObject* p = Make("P");
    Probe* probe = p->AddComponent<Probe>();
    SceneObject* k = Make("K", &p->GetTransform());
    k->AddComponent<Probe>();
    Ref<SceneObject> handle = p;
    Ref<Probe> probeHandle = probe;
    // The objects are active, so adding the probes already ran Create and Enable; those entries
    // are cleared here.
    TakeCalls();

    Destroy(p);
    EXPECT_TRUE(handle.IsAlive()) << "still there until the end of the frame";
    EXPECT_TRUE(TakeCalls().empty());
    Step();
    // The doomed objects still live through this frame and get their Start. At its end both are
    // disabled, parent first, and only then are both destroyed.
    EXPECT_EQ(TakeCalls(), (Calls{"P:Start", "K:Start", "P:Disable", "K:Disable", "P:Destroy", "K:Destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle == nullptr);
    // A dead handle gives null from Get, but throws when used with the arrow, so code that may
    // outlive its target should test first.
    EXPECT_EQ(probeHandle.Get(), nullptr);
    EXPECT_THROW(probeHandle->Who(), DestroyedObjectError);
    EXPECT_TRUE(engine_->ActiveScene().RootObjects().empty());
    Destroy(handle.Get());  // destroying a destroyed (null) object does nothing
}

TEST_F(Ordered, ComponentDestroyIsImmediateTimedDestroyRunsWhileInactive) {
    StartEngine();
    SceneObject* a = Make("A");
    Probe* pa = a->AddComponent<Probe>();
    SceneObject* b = Make("B");
    b->AddComponent<Probe>();
    TakeCalls();

    Destroy(pa);
    // Unlike a scene object, a component is disabled and destroyed within the call, with no Step
    // needed.
    EXPECT_EQ(TakeCalls(), (Calls{"A:Disable", "A:Destroy"}));
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);

    Ref<SceneObject> hb = b;
    Destroy(b, 0.6f);
    // The delay of 0.6 s keeps running on an inactive object. At 0.25 s per step it is not reached
    // after two steps and is passed in the third.
    b->SetActive(false);
    Step(2);  // 0.5 s
    EXPECT_TRUE(hb.IsAlive());
    Step();  // 0.75 s
    EXPECT_FALSE(hb.IsAlive());
}

TEST_F(Ordered, DestroyingTheTransformIsRefused) {
    StartEngine();
    SceneObject* a = Make("A");
    LogRecorder log;
    // An object cannot be without its transform. The refusal is logged and not thrown, so the
    // caller carries on.
    Destroy(&a->GetTransform());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not permitted"));
    EXPECT_FALSE(a->GetTransform().IsDestroyed());
}

TEST_F(Ordered, FramePhasesRunInTheDocumentedOrder) {
    StartEngine();
    Probe::recordUpdates = true;
    SceneObject* a = Make("A");
    a->AddComponent<Probe>();
    SceneObject* b = Make("B");
    b->AddComponent<Probe>();
    TakeCalls();
    driver_->SetDelta(1.0 / 60.0);
    Step();
    // Each phase goes through both objects before the next phase begins, so A's Update cannot run
    // ahead of B's PhysicsStep.
    EXPECT_EQ(TakeCalls(), (Calls{"A:Start", "B:Start", "A:PhysicsStep", "B:PhysicsStep", "A:Update", "B:Update",
                                   "A:LateUpdate", "B:LateUpdate"}));
    driver_->SetDelta(0.05);  // three physics steps in one frame
    Step();
    // Physics repeats as a whole, A then B in each step, while Update and LateUpdate still run
    // once per frame.
    EXPECT_EQ(TakeCalls(), (Calls{"A:PhysicsStep", "B:PhysicsStep", "A:PhysicsStep", "B:PhysicsStep", "A:PhysicsStep",
                                   "B:PhysicsStep", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}));
}

TEST_F(Ordered, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    struct Thrower : Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    StartEngine();
    Make("T")->AddComponent<Thrower>();
    Probe* p = Make("P")->AddComponent<Probe>();
    LogRecorder log;
    Step(2);
    // T was made before P, so its exception comes first in each frame and P must still get both
    // updates.
    EXPECT_EQ(p->counter, 2);
    // One error per frame: a failing handler is called again in the next frame and not switched
    // off.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(Ordered, SceneLoadReplacesTheSceneAndSurvivorsStay) {
    Write("scenes/One.json", R"({"objects": [{"name": "S1", "components": [{"type": "Test.Probe"}]},
                                           {"name": "Keeper", "components": [{"type": "Test.Probe"}]}]})");
    Write("scenes/Two.json", R"({"objects": [{"name": "T1", "components": [{"type": "Test.Probe"}]},
                                           {"name": "T2", "active": false, "components": [{"type": "Test.Probe"}]}]})");
    StartEngine();
    engine_->LoadSceneNow("One");
    EXPECT_EQ(TakeCalls(), (Calls{"S1:Create", "S1:Enable", "Keeper:Create", "Keeper:Enable"}));
    // Roots keep the order of the file, so index 1 is Keeper. The list owns its objects, and the
    // handle only watches one.
    Ref<SceneObject> keeper = engine_->ActiveScene().RootObjects()[1].get();
    engine_->SurviveSceneLoad(*keeper);
    Step();
    TakeCalls();

    engine_->LoadScene("Two");
    EXPECT_EQ(engine_->ActiveScene().Name(), "One") << "the load waits for the end of the frame";
    Step();
    // The old scene is torn down before the new one is created. Keeper has no entry because it was
    // neither disabled nor enabled again, and T2 has none because it is inactive.
    EXPECT_EQ(TakeCalls(), (Calls{"S1:Disable", "S1:Destroy", "T1:Create", "T1:Enable"}));
    EXPECT_EQ(engine_->ActiveScene().Name(), "Two");
    EXPECT_TRUE(keeper.IsAlive());
    Step();
    // T1 was created at the end of the previous frame, so its Start falls in this one. Keeper had
    // its Start earlier and does not get a second.
    EXPECT_EQ(TakeCalls(), (Calls{"T1:Start"}));
    // Searches go through the active scene first, then the survivors; inactive objects don't count.
    auto found = engine_->FindObjectsOfType<Probe>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->GetSceneObject().Name(), "T1");
    EXPECT_EQ(found[1]->GetSceneObject().Name(), "Keeper");
    // With true the inactive T2 is counted as well, making three.
    EXPECT_EQ(engine_->FindObjectsOfType<Probe>(true).size(), 3u);

    // A name that is missing or leaves the scene folder is refused at the call, before anything is
    // queued.
    EXPECT_THROW(engine_->LoadScene("Missing"), AssetError);
    EXPECT_THROW(engine_->LoadScene("../etc/passwd"), AssetError);
}

TEST_F(Ordered, AMalformedSceneKeepsTheCurrentOneAndLogsWhy) {
    Write("scenes/Bad.json", R"({"objects": [{"name": "X", "components": [{"type": "No.Such.Type"}]}]})");
    StartEngine();
    Make("Stay")->AddComponent<Probe>();
    LogRecorder log;
    // The file exists, so this call succeeds; the unknown type comes to light during the load at
    // the end of the frame and is logged there.
    engine_->LoadScene("Bad");
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "objects[0].components[0].type"));
    // The old scene must not be torn down before the new one has been read, or Stay would be gone.
    EXPECT_EQ(engine_->ActiveScene().RootObjects().size(), 1u);
}

TEST_F(Ordered, ReparentKeepsWorldPoseOrLocalPose) {
    StartEngine();
    SceneObject* p = Make("P");
    p->GetTransform().SetLocalPosition({10, 0, 0});
    p->GetTransform().SetLocalScale({2, 2, 1});
    p->GetTransform().SetLocalEulerAngles({0, 0, 90});
    SceneObject* c = Make("C");
    c->GetTransform().SetLocalPosition({1, 1, 0});

    // With true the world pose is kept: C stays at (1, 1) and its own scale must shrink to make up
    // for the parent's 2.
    c->GetTransform().SetParent(&p->GetTransform(), true);
    Vector3 w = c->GetTransform().Position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 1, 1e-5);
    EXPECT_NEAR(c->GetTransform().LossyScale().x, 1, 1e-5);

    // Detaching with the world pose kept brings the local position back to (1, 1), which the next
    // call then carries over unchanged.
    c->GetTransform().SetParent(nullptr, true);
    c->GetTransform().SetParent(&p->GetTransform(), false);
    EXPECT_NEAR(c->GetTransform().LocalPosition().x, 1, 1e-5);
    EXPECT_NEAR(c->GetTransform().LocalPosition().y, 1, 1e-5);
    w = c->GetTransform().Position();  // (1,1) scaled by 2 and turned 90 degrees, moved by 10
    // Scaling gives (2, 2), the quarter turn makes it (-2, 2), and adding 10 in x gives (8, 2).
    EXPECT_NEAR(w.x, 8, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);

    EXPECT_EQ(p->GetTransform().GetChild(0), &c->GetTransform());
    // An index past the last child gives null and does not throw.
    EXPECT_EQ(p->GetTransform().GetChild(1), nullptr);
    // C is a child of P, so this would close a loop in the tree.
    EXPECT_THROW(p->GetTransform().SetParent(&c->GetTransform()), InvalidOperationError);
}

TEST_F(Ordered, WrittenTransformsAreListedOnceAndLeaveTheListWhenForgottenOrDestroyed) {
    StartEngine();
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    SceneObject* c = Make("C", &a->GetTransform());
    Step();
    // The list is shared by all transforms, so entries left from setting up the objects are
    // cleared first.
    Transform::ClearMoved();
    // Sorted by address, because the test makes no claim about the order in which transforms are
    // listed.
    auto listed = [] {
        std::vector<Transform*> l = Transform::Moved();
        std::sort(l.begin(), l.end());
        return l;
    };
    auto sorted = [](std::vector<Transform*> l) {
        std::sort(l.begin(), l.end());
        return l;
    };
    b->GetTransform().SetLocalPosition({1, 0, 0});
    a->GetTransform().SetLocalScale({2, 2, 1});
    b->GetTransform().SetLocalEulerAngles({0, 0, 30});  // already listed
    // Changing the parent counts as a write too. It also takes C out of A, so that C outlives the
    // destruction of A further down.
    c->GetTransform().SetParent(nullptr);
    EXPECT_EQ(listed(), sorted({&b->GetTransform(), &a->GetTransform(), &c->GetTransform()}));
    // Any one of them can be taken off again, not only the last one listed.
    b->GetTransform().ForgetMoved();
    EXPECT_FALSE(b->GetTransform().IsMoved());
    EXPECT_EQ(listed(), sorted({&a->GetTransform(), &c->GetTransform()}));
    EXPECT_TRUE(c->GetTransform().IsMoved());
    // A destroyed one leaves no trace behind.
    Destroy(a);
    Step();
    EXPECT_EQ(Transform::Moved(), (std::vector<Transform*>{&c->GetTransform()}));
    Transform::ClearMoved();
    EXPECT_TRUE(Transform::Moved().empty());
    EXPECT_FALSE(c->GetTransform().IsMoved());
}

TEST_F(Ordered, UpdateHandlersRunInCreationOrderAndStopOnDeactivation) {
    StartEngine();
    Probe::recordUpdates = true;
    SceneObject* b = Make("B");
    SceneObject* a = Make("A");
    // B is created first and gets its component first, so an order by name would be caught.
    b->AddComponent<Probe>();
    a->AddComponent<Probe>();
    Step();
    Calls first = TakeCalls();
    ASSERT_GE(first.size(), 6u);
    // The calls from adding the probes were not cleared, so indexes 0 to 3 hold Create and Enable
    // for B and A, and the Start calls follow at 4 and 5.
    EXPECT_EQ(first[4], "B:Start");
    EXPECT_EQ(first[5], "A:Start");
    a->SetActive(false);
    driver_->SetDelta(1.0 / 60.0);
    Step();
    // Disable is recorded at once by SetActive; in the frame after it only B takes part in the
    // phases.
    EXPECT_EQ(TakeCalls(), (Calls{"A:Disable", "B:PhysicsStep", "B:Update", "B:LateUpdate"}));
}

