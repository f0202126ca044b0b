/*
 * Attaches labelled markers to scene objects and finds them again by label. Create and Get both
 * end in Add, which is where a new marker receives its label, while the two searches scan the
 * scene afresh on each call.
 */
#include "kits/common/DummyBehaviour.h"

#include "kits/common/ObjectUtils.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(DummyBehaviour, "DummyBehaviour")

DummyBehaviour* DummyBehaviour::Add(Platform::SceneObject& go, const std::string& label) {
    DummyBehaviour* marker = go.AddComponent<DummyBehaviour>();
    marker->label = label;
    return marker;
}

DummyBehaviour* DummyBehaviour::Get(Platform::SceneObject& go, const std::string& newLabel) {
    // A marker already present keeps its own label, and newLabel is ignored.
    if (DummyBehaviour* existing = go.GetComponent<DummyBehaviour>()) return existing;
    return Add(go, newLabel);
}

DummyBehaviour* DummyBehaviour::Create(const std::string& name, const std::string& label) {
    return Add(*Platform::SceneObject::Create(name), label);
}

DummyBehaviour* DummyBehaviour::Search(const std::string& label) {
    // Stops at the first match in the order the scan returns, so with duplicate labels the others
    // show up only in SearchAll.
    for (DummyBehaviour* d : ObjectUtils::GetSceneObjectsOfType<DummyBehaviour>())
        if (d->IsLabel(label)) return d;
    return nullptr;
}

std::vector<DummyBehaviour*> DummyBehaviour::SearchAll(const std::string& label) {
    std::vector<DummyBehaviour*> out;
    for (DummyBehaviour* d : ObjectUtils::GetSceneObjectsOfType<DummyBehaviour>())
        if (d->IsLabel(label)) out.push_back(d);
    return out;
}

void DummyBehaviour::Describe(Platform::TypeBuilder<DummyBehaviour>& t) { t.Field("label", &DummyBehaviour::label); }
