#pragma once
// Type descriptions: the authored fields of components, data assets and plain records.
// A type lists its authored fields once:
//
//   class Pin : public Platform::Component {
//   public:
//       float speed = 2.0f;
//       Platform::Ref<Platform::Transform> head;
//       static void Describe(Platform::TypeBuilder<Pin>& t) { t.Field("speed", &Pin::speed).Field("head", &Pin::head); }
//   };
//   PLATFORM_REGISTER_TYPE(Pin, "Quellbrook.Pin")   // in Pin.cpp
//
// Describe is defined in the .cpp, which includes "platform/core/TypeBuilder.h" (the field
// kinds and the JSON library); this header only forward-declares the JSON type, so a
// component's header stays light for everyone who includes it.
//
// Templates and scenes set only those fields, and a clone copies only those; everything
// else is run-time state that starts afresh.
//
// One rule for authored fields:
// - A public data member when the value is only read where it is used (a speed read every
//   frame, a sorting order read when drawing): writing it has no effect of its own.
// - A private member with a getter and a setter when writing it has effects (it moves a body,
//   clamps, or tells listeners): the field table names the private member, code calls the
//   setter, and nothing can write around it.
// Either way each field carries one line with its unit and range. A value that can be bad is
// checked by one helper per field, called by the setter and by CheckAuthored alike, so a bad
// value gives the same error at load and at run time; nothing substitutes a default quietly.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"

namespace Platform {

class ReadContext;
class CloneContext;
class Component;
class DataAsset;
class SceneObject;

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const nlohmann::json& value, ReadContext& ctx)> read;
    std::function<void(const void* src, void* dst, CloneContext& ctx)> copy;
    std::function<nlohmann::json(const void* self)> write;
};

// What an operation that scene data may call takes: nothing or one value of these kinds.
enum class CallArgKind { None, Int, Float, Bool, Text };
using CallArgument = std::variant<std::monostate, int, float, bool, std::string>;
const char* CallArgKindName(CallArgKind kind);

struct MethodInfo {
    std::string name;
    CallArgKind argument = CallArgKind::None;
    // `self` is an object of the described type; `arg` holds a value of `argument`'s kind.
    std::function<void(Object& self, const CallArgument& arg)> invoke;
};

class TypeInfo {
public:
    std::string name;
    std::type_index type = typeid(void);
    // Engine object types: make a fresh instance, and view an Object as the exact type.
    std::function<std::shared_ptr<Object>()> create;
    std::function<void*(Object*)> fromObject;
    // Plain records (not engine objects) that can be made by name: a fresh instance, shared.
    std::function<std::shared_ptr<void>()> createRecord;
    // From a pointer to this type to a pointer to one of its described bases (Include) or
    // to itself, each given as void*; keyed by the base.
    std::unordered_map<std::type_index, std::function<void*(void*)>> upcasts;
    bool isComponent = false;
    bool isDataAsset = false;
    std::vector<FieldInfo> fields;
    // Operations scene data may call (authored calls), with those of described bases.
    std::vector<MethodInfo> methods;

    const FieldInfo* Field(std::string_view fieldName) const;
    const MethodInfo* Method(std::string_view methodName) const;
    // `value` is an object of fields; with ctx.strict unknown fields are errors.
    void ReadFields(void* self, const nlohmann::json& value, ReadContext& ctx) const;
    void CopyFields(const void* src, void* dst, CloneContext& ctx) const;
    nlohmann::json WriteFields(const void* self) const;
};

template <class T>
const TypeInfo& TypeOf();

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    template <class F, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Field(std::string name, F C::*member);
    // An operation that authored calls may name: no argument or one int, float, bool or text.
    template <class R, class C, class... A>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Method(std::string name, R (C::*fn)(A...));
    // Takes over the fields and operations of a described base class.
    template <class Base>
        requires std::is_base_of_v<Base, T>
    TypeBuilder& Include();

private:
    TypeInfo& info_;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    template <class T>
    bool Register(std::string name);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

private:
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

// Reading authored data: carries the file and the field path for error messages, the local
// ids of the template being read and the asset loader for references to other assets.
class ReadContext {
public:
    enum class AssetKind { Template, Other };
    using AssetLoader = std::function<Object*(const std::string& path, AssetKind kind)>;

    ReadContext(std::string file, AssetLoader loader = {}) : file_(std::move(file)), loader_(std::move(loader)) {}

    bool strict = true;  // unknown fields are errors (templates, scenes, assets)

    [[noreturn]] void Fail(const std::string& expected) const;
    std::string Where() const;
    const std::string& File() const { return file_; }

    class Scope {
    public:
        Scope(ReadContext& c, std::string segment) : c_(c) { c_.path_.push_back(std::move(segment)); }
        ~Scope() { c_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& c_;
    };
    Scope Push(std::string segment) { return Scope(*this, std::move(segment)); }
    Scope Index(size_t i) { return Scope(*this, "[" + std::to_string(i) + "]"); }

    // Local ids (objects and components of the template being read).
    void DefineId(const std::string& id, Object* target);
    // `bind` gets the object the id names; it returns false when that is the wrong kind.
    void DeferRef(const std::string& id, std::string expected, std::function<bool(Object*)> bind);
    // A named group of local ids in order (the copies a fill node makes).
    void DefineGroup(const std::string& name, std::vector<std::string> ids);
    // `bind` gets the objects the group names, in order; it returns the index of the first one
    // of the wrong kind, or -1.
    void DeferGroupRef(const std::string& name, std::string expected,
                       std::function<long(const std::vector<Object*>&)> bind);
    void ResolveRefs();
    // Every local id defined so far and what it names.
    const std::unordered_map<std::string, Object*>& Ids() const { return ids_; }

    Object* LoadAsset(const std::string& path, AssetKind kind);

private:
    struct Pending {
        std::string id, where, expected;
        std::function<bool(Object*)> bind;
    };
    struct PendingGroup {
        std::string name, where, expected;
        std::function<long(const std::vector<Object*>&)> bind;
    };
    std::string file_;
    AssetLoader loader_;
    std::vector<std::string> path_;
    std::unordered_map<std::string, Object*> ids_;
    std::vector<Pending> pending_;
    std::unordered_map<std::string, std::vector<std::string>> groups_;
    std::vector<PendingGroup> pendingGroups_;
};

// Cloning: maps every object and component of the source subtree to its copy.
class CloneContext {
public:
    void Map(const Object* from, Object* to) { map_[from] = to; }
    Object* Remap(Object* o) const {
        auto it = map_.find(o);
        return it == map_.end() ? o : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// Writing authored data: while one is alive on this thread, reference fields are written
// through it (as a local id or an asset's path); without one they are written as null.
class WriteContext {
public:
    using RefWriter = std::function<nlohmann::json(const Object& target)>;
    explicit WriteContext(RefWriter writer);
    ~WriteContext();
    WriteContext(const WriteContext&) = delete;
    WriteContext& operator=(const WriteContext&) = delete;

    // What a reference to `target` (null: absent or destroyed) is written as.
    static nlohmann::json WriteRef(const Object* target);

private:
    RefWriter writer_;
    WriteContext* previous_;
};

// What a reference field may point at, seen from the object an id or path names.
template <class T>
T* ResolveAs(Object* o);

// Field kinds. Specialise FieldTraits<F> for a new kind of authored value.
template <class F, class Enable = void>
struct FieldTraits;

namespace Detail {
template <class T>
concept Describable = requires(TypeBuilder<T>& b) { T::Describe(b); };
std::string TypeDisplayName(std::string_view raw);
}  // namespace Detail

#define PLATFORM_CONCAT_INNER(a, b) a##b
#define PLATFORM_CONCAT(a, b) PLATFORM_CONCAT_INNER(a, b)
// Registers an engine type (component or data asset) under the name templates use.
#define PLATFORM_REGISTER_TYPE(Type, Name) \
    static const bool PLATFORM_CONCAT(platformRegistered_, __LINE__) = ::Platform::TypeRegistry::Instance().Register<Type>(Name);

}  // namespace Platform


namespace Platform {

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.type = typeid(T);
        i.name = Detail::TypeDisplayName(typeid(T).name());
        if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            i.create = [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
        }
        if constexpr (!std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            i.createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        }
        i.upcasts.emplace(std::type_index(typeid(T)), [](void* p) { return p; });
        if constexpr (std::is_base_of_v<Object, T>) {
            i.fromObject = [](Object* o) -> void* { return static_cast<void*>(dynamic_cast<T*>(o)); };
            i.isComponent = std::is_base_of_v<Component, T>;
            i.isDataAsset = std::is_base_of_v<DataAsset, T>;
        }
        if constexpr (Detail::Describable<T>) {
            TypeBuilder<T> b(i);
            T::Describe(b);
        }
        return i;
    }();
    return info;
}

template <class T>
bool TypeRegistry::Register(std::string name) {
    const TypeInfo& info = TypeOf<T>();
    const_cast<TypeInfo&>(info).name = name;
    byName_[name] = &info;
    byType_[info.type] = &info;
    return true;
}

}  // namespace Platform
