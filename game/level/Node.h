#pragma once
// A node of an undirected graph laid out in a scene. It ships with the level code; the
// game itself does not walk such graphs.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

enum class NodeType { Normal = 0, Dynamic = 1, RootDynamic = 2, StartCurveFixed = 3, EndCurveFixed = 4, StartNode = 5, FinishNode = 6, BoilerNode = 7 };

class Node : public Platform::Component {
public:
    void AddNeighbour(Node* other);
    void RemoveNeighbour(Node* other);
    void RemoveAllNeighbour();
    bool HadNeighbour(const Node* other) const;
    void LinkNode(Node* other);
    void RemoveLinkWithNode(Node* other);
    // The neighbours not yet spread to, in list order.
    std::vector<Node*> Next() const;
    bool CanSpreadHere() const { return !HadSpread; }

    ::NodeType GetNodeType() const { return type; }
    bool IsDynamic() const { return type == ::NodeType::Dynamic; }
    bool IsRootDynamic() const { return type == ::NodeType::RootDynamic; }
    bool IsStartCurveFixed() const { return type == ::NodeType::StartCurveFixed; }
    bool IsEndCurveFixed() const { return type == ::NodeType::EndCurveFixed; }
    bool IsStartNode() const { return type == ::NodeType::StartNode; }
    bool IsFinishNode() const { return type == ::NodeType::FinishNode; }
    Platform::Vector2 Position() const;
    int NeighbourCount() const;
    // The first neighbour; raises ArgumentOutOfRangeError when there is none.
    Node* NeighbourOfDynamic() const;

    bool HadSpread = false;

    void OnDestroy() override;

    static void Describe(Platform::TypeBuilder<Node>& t);

private:
    // Authored.
    ::NodeType type = ::NodeType::Normal;
    std::vector<Platform::Ref<Node>> neighbours;
};

class NodeUtility {
public:
    static void LinkNodes(Node* a, Node* b);
    static void UnlinkNodes(Node* a, Node* b);
};
