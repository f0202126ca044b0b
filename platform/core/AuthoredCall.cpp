/*
 * Binds calls written in data, each a target, a method name and an optional argument, to described
 * operations on components. `ReadList` parses the list and defers each target; once the reference
 * resolves, `Bind` finds the method, checks the argument and stores the function that `Invoke`
 * later runs. `To` does the same at once for calls made in code. Mistakes in a name or an
 * argument's kind therefore surface at binding, and `Invoke` makes no such checks.
 */
#include "platform/core/AuthoredCall.h"

#include <typeindex>

#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"

namespace Platform {
namespace {

using nlohmann::json;

// Looks up the object's most derived type, through typeid on the reference; null when that type is
// not registered.
const TypeInfo* DescribedType(const Object& o) { return TypeRegistry::Instance().Find(std::type_index(typeid(o))); }

// The value the authored argument holds, in the operation's kind; false when it does not fit.
bool ArgumentFits(CallArgument& arg, CallArgKind takes) {
    // Kinds must match exactly, apart from an integer given for a float. So 2 fits a float
    // operation as 2.0, but 2.0 does not fit an integer one, because `ReadArgument` keeps it as a
    // float.
    switch (takes) {
        case CallArgKind::None: return std::holds_alternative<std::monostate>(arg);
        case CallArgKind::Bool: return std::holds_alternative<bool>(arg);
        case CallArgKind::Text: return std::holds_alternative<std::string>(arg);
        case CallArgKind::Int: return std::holds_alternative<int>(arg);
        case CallArgKind::Float:
            // A whole number written for a float operation reads as that number.
            if (std::holds_alternative<int>(arg)) arg = static_cast<float>(std::get<int>(arg));
            return std::holds_alternative<float>(arg);
    }
    return false;
}

CallArgument ReadArgument(const json& v, ReadContext& ctx) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) return v.get<std::string>();
    // Tested before is_number, which is true for integers as well and would turn each one into a
    // float.
    if (v.is_number_integer()) {
        int i = 0;
        FieldTraits<int>::Read(i, v, ctx);
        return i;
    }
    if (v.is_number()) return Detail::ReadFloat(v, ctx);
    ctx.Fail("expected an argument that is an integer, a number, true or false, or a text");
}

json WriteArgument(const CallArgument& a) {
    return std::visit(
        [](const auto& v) -> json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<V, float>) return Detail::FloatJson(v);
            else return v;
        },
        a);
}

}  // namespace

namespace Detail {

// Returns an empty text on success, otherwise a phrase that completes "expected ..." in the
// caller's message. `call` is written only after the last check, so a failed bind leaves it as it
// was.
std::string AuthoredCallAccess::Bind(AuthoredCall& call, Object& target, CallArgKind dynamicKind) {
    // A scene object stands for its first component whose type has the operation.
    Component* component = dynamic_cast<Component*>(&target);
    const MethodInfo* method = nullptr;
    std::string typeNames;
    // A component target is searched alone; its siblings on the same object are not tried.
    if (component != nullptr) {
        const TypeInfo* info = DescribedType(*component);
        method = info ? info->Method(call.method) : nullptr;
        typeNames = info ? info->name : TypeDisplayName(typeid(*component).name());
    } else if (auto* so = dynamic_cast<SceneObject*>(&target)) {
        for (const auto& c : so->Components()) {
            const TypeInfo* info = DescribedType(*c);
            if (info == nullptr) continue;
            if (!typeNames.empty()) typeNames += ", ";
            typeNames += info->name;
            // The first match in component order wins. The loop still goes on, collecting the type
            // names that the error message lists when nothing matches.
            if (method == nullptr && (method = info->Method(call.method)) != nullptr) component = c.get();
        }
        if (typeNames.empty()) typeNames = "no described component";
    } else {
        return "a target that is a component or a scene object";
    }
    if (method == nullptr) return "an operation of " + typeNames + ", no \"" + call.method + "\"";

    // Checked on a copy, because ArgumentFits may turn an integer into a float in place.
    CallArgument arg = call.argument;
    bool usesEventValue = false;
    // Leaving the argument out means "pass the event's value", which needs the event to supply
    // exactly the kind the method takes. With a Float event, a float method binds without an
    // argument, while an integer method is refused. When dynamicKind is None, a method that takes
    // an argument must have one written.
    if (method->argument != CallArgKind::None && std::holds_alternative<std::monostate>(arg)) {
        if (method->argument != dynamicKind)
            return "an argument for \"" + call.method + "\", which takes " + CallArgKindName(method->argument);
        usesEventValue = true;
    } else if (!ArgumentFits(arg, method->argument)) {
        return std::string("an argument for \"") + call.method + "\" that is " + CallArgKindName(method->argument);
    }
    // A scene object target is narrowed to the component found, so `Invoke` needs no search.
    call.target.Reset(component);
    call.argument = std::move(arg);
    call.invoke_ = method->invoke;
    call.takes_ = method->argument;
    call.usesEventValue_ = usesEventValue;
    return {};
}

// `out` must stay in place and keep its size until the references are resolved, because each
// deferred binding holds a reference to its element.
void AuthoredCallAccess::ReadList(std::vector<AuthoredCall>& out, const json& v, ReadContext& ctx, CallArgKind dynamicKind) {
    if (!v.is_array()) ctx.Fail("expected an array of calls [{\"target\": {\"ref\": \"<id>\"}, \"method\": \"<name>\"}]");
    out.clear();
    out.resize(v.size());  // sized first: the deferred bindings hold on to the elements
    for (size_t i = 0; i < v.size(); ++i) {
        auto scope = ctx.Index(i);
        const json& c = v[i];
        if (!c.is_object()) ctx.Fail("expected a call {\"target\": {\"ref\": \"<id>\"}, \"method\": \"<name>\"}");
        for (auto& [key, ignored] : c.items())
            if (key != "target" && key != "method" && key != "argument") {
                auto s = ctx.Push(key);
                ctx.Fail("a key of a call (target, method, argument)");
            }
        AuthoredCall& call = out[i];
        {
            auto s = ctx.Push("method");
            if (!c.contains("method") || !c["method"].is_string() || c["method"].get<std::string>().empty())
                ctx.Fail("expected the name of an operation");
            call.method = c["method"].get<std::string>();
        }
        if (c.contains("argument")) {
            auto s = ctx.Push("argument");
            call.argument = ReadArgument(c["argument"], ctx);
        }
        auto s = ctx.Push("target");
        if (!c.contains("target") || !c["target"].is_object() || !c["target"].contains("ref") ||
            !c["target"]["ref"].is_string())
            ctx.Fail("expected {\"ref\": \"<id>\"} naming a component or object of this file");
        // Saved now because the scopes that make up this position have closed by the time the
        // binding runs and may need it for its error.
        const std::string where = ctx.Where();
        ctx.DeferRef(c["target"]["ref"].get<std::string>(), "a component or a scene object", [&call, where, dynamicKind](Object* o) {
            if (o == nullptr) return false;
            std::string error = Bind(call, *o, dynamicKind);
            if (!error.empty()) throw AssetError(where + ": expected " + error);
            return true;
        });
    }
}

// Copies the calls whole, then redoes each target through the clone context. The function and the
// argument carry over as bound, without another `Bind`.
void AuthoredCallAccess::CopyList(std::vector<AuthoredCall>& d, const std::vector<AuthoredCall>& s, CloneContext& ctx) {
    d = s;
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<Ref<Component>>::Copy(d[i].target, s[i].target, ctx);
}

json AuthoredCallAccess::WriteList(const std::vector<AuthoredCall>& v) {
    json a = json::array();
    for (const auto& c : v) {
        json o = {{"target", nullptr}, {"method", c.method}};
        // No argument means no key: `ReadArgument` refuses null, and a missing key is how an
        // authored call asks for the event's value.
        if (!std::holds_alternative<std::monostate>(c.argument)) o["argument"] = WriteArgument(c.argument);
        a.push_back(std::move(o));
    }
    return a;
}

}  // namespace Detail

// Binds at once and raises ArgumentError if the method is unknown or the argument does not fit.
// Pass the event's kind as dynamicKind when the argument is left empty for the event to fill.
AuthoredCall AuthoredCall::To(Component& target, std::string method, CallArgument argument, CallArgKind dynamicKind) {
    AuthoredCall call;
    call.method = std::move(method);
    call.argument = std::move(argument);
    std::string error = Detail::AuthoredCallAccess::Bind(call, target, dynamicKind);
    if (!error.empty()) throw ArgumentError("Expected " + error + ".", "method");
    return call;
}

// Returns false, calling nothing, when the target is gone or the call was never bound. An authored
// argument wins over eventValue: a call written with 5 passes 5 whatever the event carries. The
// kind of eventValue is not checked here, so it must be the dynamicKind used at binding.
bool AuthoredCall::Invoke(const CallArgument& eventValue) const {
    Component* c = target.Get();
    if (c == nullptr || !invoke_) return false;
    invoke_(*c, usesEventValue_ ? eventValue : argument);
    return true;
}

}  // namespace Platform
