/*
 * Keeps the two-way links of a node graph as a list of references in each node, in the order they
 * were added. Linking and unlinking through NodeUtility edit both ends, while AddNeighbour and
 * RemoveNeighbour touch one list only, so a direct call to either can leave a link one-sided. A
 * node being destroyed takes itself out of its neighbours' lists.
 */
#include "game/level/Node.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Transform.h"

namespace {
bool Same(const Platform::Ref<Node>& r, const Node* n) { return r.Unchecked() == n; }
}  // namespace

void Node::AddNeighbour(Node* other) {
    // Null and nodes already listed are ignored, so linking the same pair twice leaves one entry
    // on each side.
    if (other != nullptr && !HadNeighbour(other)) neighbours.emplace_back(other);
}

void Node::RemoveNeighbour(Node* other) {
    auto it = std::find_if(neighbours.begin(), neighbours.end(), [&](const auto& r) { return Same(r, other); });
    if (it != neighbours.end()) neighbours.erase(it);
}

void Node::RemoveAllNeighbour() { neighbours.clear(); }

bool Node::HadNeighbour(const Node* other) const {
    return std::any_of(neighbours.begin(), neighbours.end(), [&](const auto& r) { return Same(r, other); });
}

void Node::LinkNode(Node* other) { NodeUtility::LinkNodes(this, other); }
void Node::RemoveLinkWithNode(Node* other) { NodeUtility::UnlinkNodes(this, other); }

std::vector<Node*> Node::Next() const {
    std::vector<Node*> out;
    for (const auto& r : neighbours)
        if (Node* n = r.Get(); n != nullptr && !n->HadSpread) out.push_back(n);
    return out;
}

Platform::Vector2 Node::Position() const {
    Platform::Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

int Node::NeighbourCount() const { return static_cast<int>(neighbours.size()); }

Node* Node::NeighbourOfDynamic() const {
    // Calling front() on an empty vector is undefined, so the empty list has to be caught first.
    if (neighbours.empty()) throw Platform::ArgumentOutOfRangeError("index");
    return neighbours.front().Get();
}

void Node::OnDestroy() {
    // The loop runs over a copy because a node linked to itself would erase from this very list
    // while it is being walked.
    auto copy = neighbours;
    for (const auto& r : copy)
        if (Node* n = r.Get()) n->RemoveNeighbour(this);
    neighbours.clear();
}

void Node::Describe(Platform::TypeBuilder<Node>& t) { t.Field("type", &Node::type).Field("neighbours", &Node::neighbours); }

void NodeUtility::LinkNodes(Node* a, Node* b) {
    if (a == nullptr || b == nullptr) return;
    a->AddNeighbour(b);
    b->AddNeighbour(a);
}

void NodeUtility::UnlinkNodes(Node* a, Node* b) {
    if (a == nullptr || b == nullptr) return;
    a->RemoveNeighbour(b);
    b->RemoveNeighbour(a);
}

PLATFORM_REGISTER_TYPE(Node, "Node")
