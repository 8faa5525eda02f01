#pragma once
// The class registry: each game class declares, once, the fields and operations it has by name,
// so that scenes wire buttons to operations, timed calls name operations, and scenario scripts read
// and set fields by the names the game uses.
//
//   class General : public hm::Component {
//   public:
//       static void Reflect(hm::ClassBuilder<General>& c);
//       ...
//   };
//   // general.cpp
//   void General::Reflect(hm::ClassBuilder<General>& c) {
//       c.field(HM_NAME(General, Timer)).field(HM_NAME(General, once2))  // a static member too
//        .op(HM_NAME(General, ContinueButton))
//        .field("Speed", &General::speed_);  // a name of its own, where the game's differs
//   }
//   HM_REGISTER_CLASS(General)
#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/object.h"

namespace hm {

// A reflected value: scalars, a vector, or a reference to an object or component (nullptr = empty).
using Value = std::variant<std::monostate, bool, int, float, std::string, Vec3, GameObject*, Component*>;

std::string DescribeValue(const Value& v);

struct FieldInfo {
    std::string name;
    bool isStatic = false;
    bool isList = false;
    std::function<Value(Component*)> get;
    std::function<void(Component*, const Value&)> set;  // empty when read-only
    std::function<size_t(Component*)> size;             // lists
    std::function<Value(Component*, size_t)> at;        // lists
    std::function<void(Component*, size_t, const Value&)> setAt;
};

struct OperationInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component*, int)> call;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool (*isA)(Component*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const OperationInfo* FindOperation(std::string_view n) const {
        for (auto& o : operations)
            if (o.name == n) return &o;
        return nullptr;
    }
};

class ClassRegistry {
  public:
    static ClassRegistry& Get();
    ClassInfo& Add(ClassInfo info);
    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* Of(const Component& c) const;
    const std::vector<const ClassInfo*>& All() const { return ordered_; }

  private:
    std::vector<std::unique_ptr<ClassInfo>> infos_;
    std::vector<const ClassInfo*> ordered_;
};

// Thrown when a value of the wrong type is assigned to a field.
struct TypeMismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace detail {
template <class X>
struct IsRef : std::false_type {};
template <class X>
struct IsRef<Ref<X>> : std::true_type {
    using Target = X;
};
template <class X>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {
    using Element = X;
};

template <class X>
Value ToValue(const X& x) {
    if constexpr (std::is_same_v<X, bool> || std::is_same_v<X, std::string>)
        return x;
    else if constexpr (std::is_same_v<X, std::atomic<bool>>)
        return x.load();
    else if constexpr (std::is_enum_v<X> || std::is_integral_v<X>)
        return static_cast<int>(x);
    else if constexpr (std::is_floating_point_v<X>)
        return static_cast<float>(x);
    else if constexpr (std::is_same_v<X, Vec3>)
        return x;
    else if constexpr (IsRef<X>::value) {
        using T = typename IsRef<X>::Target;
        if constexpr (std::is_same_v<T, GameObject>)
            return x.get();
        else
            return static_cast<Component*>(x.get());
    } else if constexpr (std::is_pointer_v<X>) {
        using T = std::remove_pointer_t<X>;
        if constexpr (std::is_same_v<T, GameObject>)
            return x;
        else
            return static_cast<Component*>(x);
    } else {
        static_assert(sizeof(X) == 0, "type cannot be reflected");
    }
}

[[noreturn]] void ThrowMismatch(const char* want, const Value& got);

template <class X>
void FromValue(X& out, const Value& v) {
    auto num = [&](auto tag) {
        using N = decltype(tag);
        if (auto* i = std::get_if<int>(&v)) return static_cast<N>(*i);
        if (auto* f = std::get_if<float>(&v)) return static_cast<N>(*f);
        if (auto* b = std::get_if<bool>(&v)) return static_cast<N>(*b);
        ThrowMismatch("a number", v);
    };
    if constexpr (std::is_same_v<X, bool>) {
        if (auto* b = std::get_if<bool>(&v))
            out = *b;
        else if (auto* i = std::get_if<int>(&v))
            out = *i != 0;
        else
            ThrowMismatch("a bool", v);
    } else if constexpr (std::is_same_v<X, std::atomic<bool>>) {
        bool b = false;
        FromValue(b, v);
        out.store(b);
    } else if constexpr (std::is_enum_v<X>) {
        out = static_cast<X>(num(int{}));
    } else if constexpr (std::is_integral_v<X>) {
        if (std::holds_alternative<float>(v)) ThrowMismatch("an integer", v);
        out = num(X{});
    } else if constexpr (std::is_floating_point_v<X>) {
        out = num(X{});
    } else if constexpr (std::is_same_v<X, std::string>) {
        if (auto* s = std::get_if<std::string>(&v))
            out = *s;
        else
            ThrowMismatch("a string", v);
    } else if constexpr (std::is_same_v<X, Vec3>) {
        if (auto* s = std::get_if<Vec3>(&v))
            out = *s;
        else
            ThrowMismatch("three numbers", v);
    } else if constexpr (IsRef<X>::value) {
        using T = typename IsRef<X>::Target;
        if (std::holds_alternative<std::monostate>(v)) {
            out = nullptr;
        } else if constexpr (std::is_same_v<T, GameObject>) {
            if (auto* g = std::get_if<GameObject*>(&v))
                out = *g;
            else if (auto* c = std::get_if<Component*>(&v))
                out = *c ? &(*c)->gameObject() : nullptr;
            else
                ThrowMismatch("an object", v);
        } else {
            T* t = nullptr;
            if (auto* c = std::get_if<Component*>(&v))
                t = dynamic_cast<T*>(*c);
            else if (auto* g = std::get_if<GameObject*>(&v))
                t = *g ? (*g)->GetComponent<T>() : nullptr;
            if (!t) ThrowMismatch("a component of the field's type", v);
            out = t;
        }
    } else {
        static_assert(sizeof(X) == 0, "type cannot be reflected");
    }
}

template <class X>
FieldInfo MakeField(std::string name, std::function<X*(Component*)> locate, bool isStatic) {
    FieldInfo f;
    f.name = std::move(name);
    f.isStatic = isStatic;
    if constexpr (IsVector<X>::value) {
        using E = typename IsVector<X>::Element;
        f.isList = true;
        f.get = [](Component*) -> Value { return std::monostate{}; };
        f.size = [locate](Component* c) { return locate(c)->size(); };
        f.at = [locate](Component* c, size_t i) { return ToValue<E>(locate(c)->at(i)); };
        if constexpr (!std::is_same_v<E, bool>)
            f.setAt = [locate](Component* c, size_t i, const Value& v) { FromValue(locate(c)->at(i), v); };
    } else {
        f.get = [locate](Component* c) { return ToValue<X>(*locate(c)); };
        if constexpr (!std::is_const_v<X>)
            f.set = [locate](Component* c, const Value& v) { FromValue(*locate(c), v); };
    }
    return f;
}
}  // namespace detail

template <class T>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class X, class Base>
    requires std::is_base_of_v<Base, T> ClassBuilder& field(std::string name, X Base::*member) {
        info_.fields.push_back(detail::MakeField<X>(
            std::move(name), [member](Component* c) { return &(static_cast<T*>(c)->*member); }, false));
        return *this;
    }
    template <class X>
    ClassBuilder& field(std::string name, X* staticVariable) {
        info_.fields.push_back(detail::MakeField<X>(
            std::move(name), [staticVariable](Component*) { return staticVariable; }, true));
        return *this;
    }
    // A computed value: getter (and optional setter) on the instance.
    template <class Get, class Set = std::nullptr_t>
    ClassBuilder& property(std::string name, Get get, Set set = nullptr) {
        FieldInfo f;
        f.name = std::move(name);
        f.get = [get](Component* c) { return detail::ToValue(get(*static_cast<T*>(c))); };
        if constexpr (!std::is_same_v<Set, std::nullptr_t>) {
            f.set = [get, set](Component* c, const Value& v) {
                auto x = get(*static_cast<T*>(c));
                detail::FromValue(x, v);
                set(*static_cast<T*>(c), x);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }
    ClassBuilder& op(std::string name, void (T::*fn)()) {
        info_.operations.push_back(
            {std::move(name), false, [fn](Component* c, int) { (static_cast<T*>(c)->*fn)(); }});
        return *this;
    }
    ClassBuilder& op(std::string name, void (T::*fn)(int)) {
        info_.operations.push_back(
            {std::move(name), true, [fn](Component* c, int a) { (static_cast<T*>(c)->*fn)(a); }});
        return *this;
    }
    // An operation that starts a timed sequence of the class (Task T::fn()).
    ClassBuilder& op(std::string name, Task (T::*fn)()) {
        info_.operations.push_back({std::move(name), false, [fn](Component* c, int) {
                                        T* t = static_cast<T*>(c);
                                        t->StartCoroutine((t->*fn)());
                                    }});
        return *this;
    }

  private:
    ClassInfo& info_;
};

template <class T>
bool RegisterClass(const char* name) {
    ClassInfo info;
    info.name = name;
    info.type = typeid(T);
    info.isA = [](Component* c) { return dynamic_cast<T*>(c) != nullptr; };
    ClassInfo& stored = ClassRegistry::Get().Add(std::move(info));
    ClassBuilder<T> builder(stored);
    T::Reflect(builder);
    return true;
}

// A member's name and address, so a field or operation is named once: the name is the member's.
#define HM_NAME(Class, member) #member, &Class::member

#define HM_REGISTER_CLASS(T) \
    [[maybe_unused]] static const bool hm_registered_class_##T = ::hm::RegisterClass<T>(#T);

// A list of actions run in order: calls wired in the scene by operation name (through the registry)
// and listeners added at run time. A call whose target has been destroyed is skipped.
class ActionList {
  public:
    void AddCall(Component* target, std::string operation, std::optional<int> argument = std::nullopt);
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Runs every action; a fault in one is logged and the others still run.
    void Invoke() const;
    size_t size() const { return calls_.size() + listeners_.size(); }
    // Whether one of the calls runs `operation` on a live target (the desktop's keyboard shortcuts
    // find the shown button for an operation this way).
    bool Calls(std::string_view operation) const {
        for (const Call& c : calls_)
            if (c.operation == operation && c.target) return true;
        return false;
    }

  private:
    struct Call {
        Ref<Component> target;
        std::string operation;
        std::optional<int> argument;
    };
    std::vector<Call> calls_;
    std::vector<std::function<void()>> listeners_;
};

// Runs a registered operation on a component, by name; throws std::invalid_argument naming what is
// unknown.
void CallOperation(Component& target, std::string_view operation, std::optional<int> argument = std::nullopt);

}  // namespace hm
