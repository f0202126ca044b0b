/*
 * Converts authored values between JSON and C++ fields and copies them into clones, with one
 * FieldTraits specialization picked at compile time from the field's type. Lists and described
 * records hand each part on to that part's own traits, so nested data passes through the same
 * Read, Copy and Write. Read checks the JSON shape first and relies on ctx.Fail not returning,
 * since the lines after it use the value as checked. References by local id or fill id are only
 * registered during Read and are set later by callbacks bound to the field's address, so a field
 * must not move until those have run. Copy assigns plain values, but sends references through
 * ctx.Remap.
 */
#pragma once
// How each kind of authored value is read from JSON, copied by a clone and written back.
//   bool, integers, float, double, string, enums (as integers)
//   Vector2 [x, y]   Vector3 [x, y] or [x, y, z]   Color [r, g, b(, a)] or "#RRGGBB(AA)"
//   Quaternion: a number (z angle in degrees), [x, y, z] Euler degrees or [x, y, z, w]
//   std::vector<E>: an array of E; a list of references may instead be {"refs": "<fill id>"},
//     every copy that fill made, in order
//   described records: an object of their fields
//   Ref<T>: null, {"ref": "<local id>"}, {"template": "<resource path>"} or "<asset path>"
//     (written through the current WriteContext, else as null)
//   std::shared_ptr<I> to a polymorphic plain record (a strategy held by the field):
//     null or {"type": "<registered name>", "fields": {...}}; the type must be registered and
//     Include<I>() (directly or through a described base). Clones get their own copy.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/ResolveAs.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"

namespace Platform {


namespace Detail {
// Whole numbers pass too, so 3 reads as 3.0f. The check comes before get because the JSON library
// would turn true into 1.0f.
inline float ReadFloat(const nlohmann::json& v, ReadContext& ctx) {
    if (!v.is_number()) ctx.Fail("expected a number");
    return v.get<float>();
}
// Floats are written through their shortest decimal form so 0.1f reads back as "0.1".
nlohmann::json FloatJson(float f);
// Target exists only in the Ref specialization, so code that names it must be kept from being
// instantiated for other element types.
template <class E>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
}  // namespace Detail

template <>
struct FieldTraits<bool> {
    static void Read(bool& out, const nlohmann::json& v, ReadContext& ctx) {
        if (!v.is_boolean()) ctx.Fail("expected true or false");
        out = v.get<bool>();
    }
    static void Copy(bool& d, const bool& s, CloneContext&) { d = s; }
    static nlohmann::json Write(bool v) { return v; }
};

template <class I>
struct FieldTraits<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void Read(I& out, const nlohmann::json& v, ReadContext& ctx) {
        // A number written with a fraction is stored as floating point, so 3.0 is refused here
        // just as 3.5 is.
        if (!v.is_number_integer()) ctx.Fail("expected an integer");
        // The parser stores non-negative integers as unsigned and negative ones as signed.
        // Unsigned values are compared as 64-bit unsigned, so one above the signed 64-bit maximum
        // cannot wrap to a negative. For an 8-bit signed field 127 passes and 200 fails.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) ctx.Fail("expected an integer in range");
            out = static_cast<I>(u);
            return;
        }
        auto s = v.get<std::int64_t>();
        // Negative values end up here, as do positive ones that code stored as signed. An unsigned
        // field has a minimum of 0, so it refuses every negative. The upper bound is compared as
        // unsigned because the maximum of a 64-bit unsigned field would become -1 if cast to
        // signed. For an 8-bit signed field -128 passes and -129 fails.
        if (s < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
            (s > 0 && static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(std::numeric_limits<I>::max())))
            ctx.Fail("expected an integer in range");
        out = static_cast<I>(s);
    }
    static void Copy(I& d, const I& s, CloneContext&) { d = s; }
    static nlohmann::json Write(I v) { return v; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static void Read(E& out, const nlohmann::json& v, ReadContext& ctx) {
        U u{};
        // The range check is that of the underlying type; the number is not compared with the
        // enumerators.
        FieldTraits<U>::Read(u, v, ctx);
        out = static_cast<E>(u);
    }
    static void Copy(E& d, const E& s, CloneContext&) { d = s; }
    static nlohmann::json Write(E v) { return static_cast<U>(v); }
};

template <>
struct FieldTraits<float> {
    static void Read(float& out, const nlohmann::json& v, ReadContext& ctx) { out = Detail::ReadFloat(v, ctx); }
    static void Copy(float& d, const float& s, CloneContext&) { d = s; }
    static nlohmann::json Write(float v) { return Detail::FloatJson(v); }
};

template <>
struct FieldTraits<double> {
    // Does not go through ReadFloat, which would round to float precision: 0.1 would come back as
    // about 0.100000001.
    static void Read(double& out, const nlohmann::json& v, ReadContext& ctx) {
        if (!v.is_number()) ctx.Fail("expected a number");
        out = v.get<double>();
    }
    static void Copy(double& d, const double& s, CloneContext&) { d = s; }
    static nlohmann::json Write(double v) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static void Read(std::string& out, const nlohmann::json& v, ReadContext& ctx) {
        if (!v.is_string()) ctx.Fail("expected a string");
        out = v.get<std::string>();
    }
    static void Copy(std::string& d, const std::string& s, CloneContext&) { d = s; }
    static nlohmann::json Write(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Vector2> {
    static void Read(Vector2& out, const nlohmann::json& v, ReadContext& ctx) {
        if (!v.is_array() || v.size() != 2) ctx.Fail("expected [x, y]");
        out = {Detail::ReadFloat(v[0], ctx), Detail::ReadFloat(v[1], ctx)};
    }
    static void Copy(Vector2& d, const Vector2& s, CloneContext&) { d = s; }
    static nlohmann::json Write(Vector2 v) { return {Detail::FloatJson(v.x), Detail::FloatJson(v.y)}; }
};

template <>
struct FieldTraits<Vector3> {
    static void Read(Vector3& out, const nlohmann::json& v, ReadContext& ctx) {
        if (!v.is_array() || v.size() < 2 || v.size() > 3) ctx.Fail("expected [x, y] or [x, y, z]");
        // With two numbers z is 0, whatever the field held before. Write gives three numbers, so
        // [1, 2] is written back as [1, 2, 0].
        out = {Detail::ReadFloat(v[0], ctx), Detail::ReadFloat(v[1], ctx), v.size() == 3 ? Detail::ReadFloat(v[2], ctx) : 0.0f};
    }
    static void Copy(Vector3& d, const Vector3& s, CloneContext&) { d = s; }
    static nlohmann::json Write(Vector3 v) {
        return {Detail::FloatJson(v.x), Detail::FloatJson(v.y), Detail::FloatJson(v.z)};
    }
};

template <>
struct FieldTraits<Quaternion> {
    static void Read(Quaternion& out, const nlohmann::json& v, ReadContext& ctx) {
        // The form is told by shape alone: a bare number is a turn about z, three numbers are
        // Euler degrees and four are the components themselves.
        if (v.is_number()) {
            out = Quaternion::Euler(0, 0, v.get<float>());
        } else if (v.is_array() && v.size() == 3) {
            out = Quaternion::Euler(Detail::ReadFloat(v[0], ctx), Detail::ReadFloat(v[1], ctx), Detail::ReadFloat(v[2], ctx));
        } else if (v.is_array() && v.size() == 4) {
            // Normalizing lets authored components be rounded or unscaled: [0, 0, 1, 1] becomes
            // about [0, 0, 0.707, 0.707], a quarter turn about z.
            out = Quaternion::Normalize({Detail::ReadFloat(v[0], ctx), Detail::ReadFloat(v[1], ctx),
                                         Detail::ReadFloat(v[2], ctx), Detail::ReadFloat(v[3], ctx)});
        } else {
            ctx.Fail("expected a z angle, [x, y, z] degrees or [x, y, z, w]");
        }
    }
    static void Copy(Quaternion& d, const Quaternion& s, CloneContext&) { d = s; }
    // Writes four components even when the value was authored as an angle, so reading it back
    // takes the four-number branch and skips the Euler conversion.
    static nlohmann::json Write(const Quaternion& q) {
        return {Detail::FloatJson(q.x), Detail::FloatJson(q.y), Detail::FloatJson(q.z), Detail::FloatJson(q.w)};
    }
};

template <>
struct FieldTraits<Color> {
    static void Read(Color& out, const nlohmann::json& v, ReadContext& ctx);
    static void Copy(Color& d, const Color& s, CloneContext&) { d = s; }
    // Alpha is written even when the authored form left it out, and a hex string comes back as an
    // array of numbers.
    static nlohmann::json Write(const Color& c) {
        return {Detail::FloatJson(c.r), Detail::FloatJson(c.g), Detail::FloatJson(c.b), Detail::FloatJson(c.a)};
    }
};

// Elements must be default-constructible, because both Read and Copy size the list before filling
// it. A list of bool does not fit: its elements are proxies and cannot bind to the bool& that Read
// and Copy take.
template <class E>
struct FieldTraits<std::vector<E>> {
    static void Read(std::vector<E>& out, const nlohmann::json& v, ReadContext& ctx) {
        // Decided at compile time because ReadGroup needs a reference's Target type and would not
        // compile for other elements.
        if constexpr (Detail::IsRef<E>::value) {
            if (v.is_object() && v.contains("refs")) {
                ReadGroup(out, v, ctx);
                return;
            }
            if (!v.is_array()) ctx.Fail("expected an array or {\"refs\": \"<fill id>\"}");
        }
        if (!v.is_array()) ctx.Fail("expected an array");
        out.clear();
        out.resize(v.size());  // sized first: deferred references bind to the elements
        for (size_t i = 0; i < v.size(); ++i) {
            auto scope = ctx.Index(i);
            FieldTraits<E>::Read(out[i], v[i], ctx);
        }
    }
    // Copies element by element so that references are remapped and held strategies duplicated,
    // which assigning the whole vector would skip. The two lists must be distinct, as the target
    // is emptied first.
    static void Copy(std::vector<E>& d, const std::vector<E>& s, CloneContext& ctx) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<E>::Copy(d[i], s[i], ctx);
    }
    static nlohmann::json Write(const std::vector<E>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldTraits<E>::Write(e));
        return a;
    }

private:
    static void ReadGroup(std::vector<E>& out, const nlohmann::json& v, ReadContext& ctx) {
        using T = typename Detail::IsRef<E>::Target;
        if (v.size() != 1 || !v["refs"].is_string()) ctx.Fail("expected {\"refs\": \"<fill id>\"} and no other key");
        out.clear();
        // The list stays empty until the group is known. The callback returns -1 when every member
        // fits, else the index of the first that is not a T: if the second of three does not fit
        // it returns 1, leaving three elements with only the first set.
        ctx.DeferGroupRef(v["refs"].get<std::string>(), "a reference to " + TypeOf<T>().name,
                          [&out](const std::vector<Object*>& members) -> long {
                              out.clear();
                              out.resize(members.size());
                              for (size_t i = 0; i < members.size(); ++i) {
                                  T* t = ResolveAs<T>(members[i]);
                                  if (t == nullptr) return static_cast<long>(i);
                                  out[i].Reset(t);
                              }
                              return -1;
                          });
    }
};

// Plain records are held by value and handled in place. Types derived from Object are excluded
// here; fields point to them through Ref.
template <class R>
struct FieldTraits<R, std::enable_if_t<Detail::Describable<R> && !std::is_base_of_v<Object, R>>> {
    static void Read(R& out, const nlohmann::json& v, ReadContext& ctx) {
        if (!v.is_object()) ctx.Fail("expected an object");
        TypeOf<R>().ReadFields(&out, v, ctx);
    }
    static void Copy(R& d, const R& s, CloneContext& ctx) { TypeOf<R>().CopyFields(&s, &d, ctx); }
    static nlohmann::json Write(const R& v) { return TypeOf<R>().WriteFields(&v); }
};

template <class T>
struct FieldTraits<Ref<T>> {
    // Decides how a bare path string is loaded. Scene objects, components and types outside the
    // Object hierarchy, such as interfaces, load as templates; other Object types load as ordinary
    // assets. The explicit "template" form ignores this and asks for a template for any T.
    static constexpr bool kTemplate = std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T> ||
                                      !std::is_base_of_v<Object, T>;
    static void Read(Ref<T>& out, const nlohmann::json& v, ReadContext& ctx) {
        // Emptied first, so null needs no more work and a deferred reference reads as unset until
        // its callback runs.
        out.Reset();
        if (v.is_null()) return;
        // Tested before "template", so an object holding both keys is treated as a local
        // reference.
        if (v.is_object() && v.contains("ref")) {
            if (!v["ref"].is_string()) ctx.Fail("expected {\"ref\": \"<id>\"} with a string id");
            // The target may not have been created yet, so only its id is recorded. The callback
            // returns false, leaving the field unset, when the object it is given cannot be
            // resolved as a T.
            ctx.DeferRef(v["ref"].get<std::string>(), "a reference to " + TypeOf<T>().name, [&out](Object* o) {
                T* t = ResolveAs<T>(o);
                if (t == nullptr) return false;
                out.Reset(t);
                return true;
            });
            return;
        }
        std::string path;
        ReadContext::AssetKind kind = ReadContext::AssetKind::Other;
        if (v.is_object() && v.contains("template") && v["template"].is_string()) {
            path = v["template"].get<std::string>();
            kind = ReadContext::AssetKind::Template;
        } else if (v.is_string()) {
            path = v.get<std::string>();
            kind = kTemplate ? ReadContext::AssetKind::Template : ReadContext::AssetKind::Other;
        } else {
            ctx.Fail("expected null, {\"ref\": \"<id>\"}, {\"template\": \"<path>\"} or an asset path");
        }
        // Paths are loaded at once, unlike local ids, so a wrong kind of asset fails while this
        // field is being read.
        T* t = ResolveAs<T>(ctx.LoadAsset(path, kind));
        if (t == nullptr) ctx.Fail("expected " + TypeOf<T>().name + " at \"" + path + "\"");
        out.Reset(t);
    }
    static void Copy(Ref<T>& d, const Ref<T>& s, CloneContext& ctx) {
        // The lock keeps the target alive while it is remapped. A handle with nothing to lock is
        // copied as it stands.
        auto o = s.WeakObject().lock();
        if (!o) {
            d = s;
            return;
        }
        Object* mapped = ctx.Remap(o.get());
        // Remap giving back the same object means it has no counterpart in the clone, so the copy
        // shares the original's target. Copying the handle also keeps the exact T it held, without
        // resolving it again.
        if (mapped == o.get()) {
            d = s;
            return;
        }
        d.Reset(ResolveAs<T>(mapped));
    }
    static nlohmann::json Write(const Ref<T>& r) {
        auto o = r.WeakObject().lock();
        // Get() decides whether there is a target: when it gives null, null is written even if the
        // object's memory could still be locked.
        return WriteContext::WriteRef(r.Get() != nullptr ? o.get() : nullptr);
    }
};

template <class I>
struct FieldTraits<std::shared_ptr<I>, std::enable_if_t<std::is_polymorphic_v<I> && !std::is_base_of_v<Object, I>>> {
    static void Read(std::shared_ptr<I>& out, const nlohmann::json& v, ReadContext& ctx) {
        out.reset();
        if (v.is_null()) return;
        if (!v.is_object() || !v.contains("type") || !v["type"].is_string())
            ctx.Fail("expected null or {\"type\": \"<type name>\", \"fields\": {...}}");
        // Other keys are refused by name, so a misspelt "feilds" is reported instead of leaving
        // the record with its initial values.
        for (auto& [key, ignored] : v.items())
            if (key != "type" && key != "fields") {
                auto scope = ctx.Push(key);
                ctx.Fail("\"type\" or \"fields\" (no other key)");
            }
        const std::string name = v["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(name);
        if (info == nullptr) {
            auto scope = ctx.Push("type");
            ctx.Fail("a registered type name, not \"" + name + "\"");
        }
        auto up = info->upcasts.find(std::type_index(typeid(I)));
        if (!info->createRecord || up == info->upcasts.end()) {
            auto scope = ctx.Push("type");
            ctx.Fail("a type that is " + TypeOf<I>().name + ", not \"" + name + "\"");
        }
        // Filled before it is handed to the field, so a failed read leaves the field empty.
        // References deferred inside it bind to the record's own memory, which the field then
        // keeps alive. Without "fields" the record stays as createRecord made it.
        std::shared_ptr<void> made = info->createRecord();
        if (v.contains("fields")) {
            auto scope = ctx.Push("fields");
            info->ReadFields(made.get(), v["fields"], ctx);
        }
        out = std::shared_ptr<I>(made, static_cast<I*>(up->second(made.get())));
    }
    // A held strategy keeps run-time state, so a clone gets a fresh copy of the authored
    // fields; a type the registry does not know is shared as it is.
    static void Copy(std::shared_ptr<I>& d, const std::shared_ptr<I>& s, CloneContext& ctx) {
        // Assigned first so that each early return below leaves the clone sharing the original.
        d = s;
        if (!s) return;
        const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(*s)));
        if (info == nullptr || !info->createRecord) return;
        auto up = info->upcasts.find(std::type_index(typeid(I)));
        if (up == info->upcasts.end()) return;
        std::shared_ptr<void> made = info->createRecord();
        info->CopyFields(dynamic_cast<const void*>(s.get()), made.get(), ctx);
        d = std::shared_ptr<I>(made, static_cast<I*>(up->second(made.get())));
    }
    static nlohmann::json Write(const std::shared_ptr<I>& v) {
        const TypeInfo* info = v ? TypeRegistry::Instance().Find(std::type_index(typeid(*v))) : nullptr;
        // An unregistered type is written as null, the same as an empty field, so it reads back as
        // null.
        if (info == nullptr) return nullptr;
        // Two pairs that each begin with a string make the JSON library build an object here, not
        // an array of arrays.
        return {{"type", info->name}, {"fields", info->WriteFields(dynamic_cast<const void*>(v.get()))}};
    }
};

}  // namespace Platform
