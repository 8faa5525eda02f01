/*
 * Lets classes and their operations be reached by name at run time. Registered class records are
 * found by name or by a component's C++ type, and CallOperation uses the type to find and run a
 * named operation on a component. ActionList stores such calls along with plain listeners and runs
 * them in order, through the runtime's guard when there is a runtime. Values are turned into text
 * for error messages and scripts.
 */
#include "platform/reflect.h"

#include <cstdio>
#include <sstream>

#include "runtime/core/runtime.h"

namespace hm {

ClassRegistry& ClassRegistry::Get() {
    // Built on first use, so it is ready even for a class added during static initialisation.
    static ClassRegistry registry;
    return registry;
}

ClassInfo& ClassRegistry::Add(ClassInfo info) {
    // Two classes under one name would make every lookup by that name find only the first.
    if (Find(info.name))
        std::fprintf(stderr, "[error] class name '%s' is registered twice; lookups find the first\n",
                     info.name.c_str());
    // A duplicate is still stored and can be found by its type. Each record has its own
    // allocation, so the returned reference stays valid as the list grows.
    infos_.push_back(std::make_unique<ClassInfo>(std::move(info)));
    ordered_.push_back(infos_.back().get());
    return *infos_.back();
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
    for (auto* i : ordered_)
        if (i->name == name) return i;
    return nullptr;
}

const ClassInfo* ClassRegistry::Of(const Component& c) const {
    // Gives the object's actual class, and the match is exact: an unregistered subclass is not
    // taken for its registered base.
    std::type_index t = typeid(c);
    for (auto* i : ordered_)
        if (i->type == t) return i;
    return nullptr;
}

std::string DescribeValue(const Value& v) {
    struct V {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            std::ostringstream o;
            // Nine significant digits are enough to read back the same float; 0.1f is written as
            // 0.100000001.
            o.precision(9);
            o << f;
            return o.str();
        }
        // Written as a script would write it, so a value can be pasted into an expect.
        std::string operator()(const std::string& s) const {
            std::string out = "\"";
            for (char c : s) {
                // Quotes and backslashes get a backslash in front, so a"b is written as "a\"b".
                if (c == '"' || c == '\\') out += '\\';
                out += c;
            }
            return out + "\"";
        }
        std::string operator()(Vec3 p) const {
            return (*this)(p.x) + " " + (*this)(p.y) + " " + (*this)(p.z);
        }
        std::string operator()(GameObject* g) const { return g ? "object '" + g->name() + "'" : "none"; }
        std::string operator()(Component* c) const {
            return c ? c->className() + " on '" + c->gameObject().name() + "'" : "none";
        }
    };
    return std::visit(V{}, v);
}

namespace detail {
void ThrowMismatch(const char* want, const Value& got) {
    throw TypeMismatch(std::string("expected ") + want + ", got " + DescribeValue(got));
}
}  // namespace detail

void CallOperation(Component& target, std::string_view operation, std::optional<int> argument) {
    const ClassInfo* info = ClassRegistry::Get().Of(target);
    if (!info)
        throw std::invalid_argument("the class of a component on '" + target.gameObject().name() +
                                    "' is not registered, so it has no operation '" + std::string(operation) +
                                    "'");
    const OperationInfo* op = info->FindOperation(operation);
    if (!op)
        throw std::invalid_argument("class " + info->name + " has no operation '" + std::string(operation) +
                                    "'");
    // An absent argument reaches the operation as 0, so it cannot tell the two apart.
    op->call(&target, argument.value_or(0));
}

void ActionList::AddCall(Component* target, std::string operation, std::optional<int> argument) {
    calls_.push_back({Ref<Component>(target), std::move(operation), argument});
}

void ActionList::Invoke() const {
    auto* rt = runtime::Runtime::CurrentOrNull();
    // Copy: an action may change the list (a zone adding its listener) while it runs.
    auto calls = calls_;
    // Copied before the first call runs, so a listener added during this Invoke first runs on the
    // next one.
    auto listeners = listeners_;
    for (auto& c : calls) {
        // Looked up at its turn, not beforehand, because an earlier call may have destroyed the
        // target; such a call is skipped.
        Component* t = c.target.get();
        if (!t) continue;
        auto run = [&] { CallOperation(*t, c.operation, c.argument); };
        if (rt)
            rt->Guarded(t, c.operation.c_str(), run);
        else
            run();
    }
    for (auto& l : listeners) {
        if (rt)
            rt->GuardedCall("click listener", l);
        else
            l();
    }
}

}  // namespace hm
