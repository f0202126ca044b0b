#pragma once
// Inspector attributes of the common library. The field-wiring markers under
// AttachPropertyAttribute name where an editor tool is to look up a field's value (on the
// object, its children or parents, by name, by tag or in the whole scene); the plain markers
// change how the inspector shows a field. They carry data only: each goes on fields, once
// per field, and keeps its constructor arguments in read-only properties.
#include <optional>
#include <string>

#include "platform/core/TypeMetadata.h"

namespace Velmo::Common {

class AttachPropertyAttribute : public Platform::PropertyAttribute {};

class AddComponentAttribute : public AttachPropertyAttribute {};
class GetComponentAttribute : public AttachPropertyAttribute {};
class GetComponentsAttribute : public AttachPropertyAttribute {};

// Markers that carry one name (a child or object name, or a tag).
class FindAttribute : public AttachPropertyAttribute {
public:
    explicit FindAttribute(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};
class FindChildAttribute : public AttachPropertyAttribute {
public:
    explicit FindChildAttribute(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};
class FindWithTagAttribute : public AttachPropertyAttribute {
public:
    explicit FindWithTagAttribute(std::string tag) : tag_(std::move(tag)) {}
    const std::string& Tag() const { return tag_; }

private:
    std::string tag_;
};

// Markers that carry whether inactive objects count (false by default).
class IncludeInactiveAttribute : public AttachPropertyAttribute {
public:
    explicit IncludeInactiveAttribute(bool includeInactive = false) : includeInactive_(includeInactive) {}
    bool IncludeInactive() const { return includeInactive_; }

private:
    bool includeInactive_;
};
#define VELMO_INCLUDE_INACTIVE_ATTRIBUTE(Name)                                                      \
    class Name : public IncludeInactiveAttribute {                                                  \
    public:                                                                                         \
        explicit Name(bool includeInactive = false) : IncludeInactiveAttribute(includeInactive) {} \
    };
VELMO_INCLUDE_INACTIVE_ATTRIBUTE(FindObjectOfTypeAttribute)
VELMO_INCLUDE_INACTIVE_ATTRIBUTE(FindObjectsOfTypeAttribute)
VELMO_INCLUDE_INACTIVE_ATTRIBUTE(GetComponentInChildrenOnlyAttribute)
VELMO_INCLUDE_INACTIVE_ATTRIBUTE(GetComponentInParentAttribute)
VELMO_INCLUDE_INACTIVE_ATTRIBUTE(GetComponentInParentOnlyAttribute)
VELMO_INCLUDE_INACTIVE_ATTRIBUTE(GetComponentsInChildrenAttribute)
VELMO_INCLUDE_INACTIVE_ATTRIBUTE(GetComponentsInChildrenOnlyAttribute)
VELMO_INCLUDE_INACTIVE_ATTRIBUTE(GetComponentsInParentAttribute)
VELMO_INCLUDE_INACTIVE_ATTRIBUTE(GetComponentsInParentOnlyAttribute)
#undef VELMO_INCLUDE_INACTIVE_ATTRIBUTE

// Made either from a child name or from the inactive flag; each constructor sets only its own.
class GetComponentInChildrenAttribute : public AttachPropertyAttribute {
public:
    explicit GetComponentInChildrenAttribute(bool includeInactive = false) : includeInactive_(includeInactive) {}
    explicit GetComponentInChildrenAttribute(std::string nameChildren) : nameChildren_(std::move(nameChildren)) {}
    explicit GetComponentInChildrenAttribute(const char* nameChildren) : nameChildren_(std::string(nameChildren)) {}
    bool IncludeInactive() const { return includeInactive_; }
    // No name unless the name constructor made it.
    const std::optional<std::string>& NameChildren() const { return nameChildren_; }

private:
    bool includeInactive_ = false;
    std::optional<std::string> nameChildren_;
};

class EnumAttribute : public Platform::PropertyAttribute {};
// Shows a field in the inspector without letting it be edited.
class ReadOnlyAttribute : public Platform::PropertyAttribute {};
class SceneAttribute : public Platform::PropertyAttribute {};
class TagAttribute : public Platform::PropertyAttribute {};
// Marks a field holding a snowflake id; no run-time behaviour.
class SnowflakeAttribute : public Platform::PropertyAttribute {};

}  // namespace Velmo::Common
