// Paths into the game's classes: `Class.field`, list indexes, and the properties of the objects and
// components a field holds (`.active`, `.text`, `.position`, ...).
#include "runtime/scenario/class_paths.h"

#include "platform/physics.h"
#include "platform/ui.h"

namespace hm::scenario {
namespace {

// Turns a parsed path into a Slot whose get and set do their work when called, so the game can
// change between resolving and using it. ResolveClassPath serves `Class.field` through FieldSlot
// and passes longer paths to Property, which answers an object's own properties or hands the name
// to FieldPath; those two call each other until the segments run out. Between them travels a
// `reach` closure that yields the object or component arrived at so far. Wrong names and shapes
// throw ScriptError, an empty reference reads as an absent Reading with its reason, and writing
// through one throws StateFailure.
Reading Absent(std::string why) {
    Reading r;
    r.absent = std::move(why);
    return r;
}
Reading Of(Value v) {
    Reading r;
    r.value = std::move(v);
    return r;
}

// Joins the class names of the live components with ", " for the message about an unknown field;
// destroyed components are left out, and an object with no live one gives "none".
std::string ClassNames(const GameObject& o) {
    std::string s;
    for (auto& c : o.components())
        if (c->IsAlive()) s += (s.empty() ? "" : ", ") + c->className();
    return s.empty() ? "none" : s;
}

// The object a reference names (a component's own object).
GameObject* ObjectOf(const Value& v) {
    if (auto* g = std::get_if<GameObject*>(&v)) return *g;
    // A null component pointer is caught before its object is asked for. The object returned may
    // already be destroyed; ObjectAt adds the check for that.
    if (auto* c = std::get_if<Component*>(&v)) return *c ? &(*c)->gameObject() : nullptr;
    return nullptr;
}

Slot FieldSlot(const FieldInfo& f, Component* owner, const PathSegment& seg, const std::string& where);

// A reference-valued step: `get` yields the object or component the path has reached so far.
using Step = std::function<Value()>;

// The live object a step reaches (a component's own object), or nullptr.
using ObjectStep = std::function<GameObject*()>;
// `reach` runs again on each call, so a slot built on this follows a reference that is reassigned
// or destroyed after the path was resolved.
ObjectStep ObjectAt(Step reach) {
    return [reach]() -> GameObject* {
        GameObject* o = ObjectOf(reach());
        return o && o->IsAlive() ? o : nullptr;
    };
}

Reading Empty(const std::string& where) {
    return Absent(where + " is empty");
}

// `.active` (settable) and `.activeInHierarchy`.
Slot ActiveSlot(ObjectStep object, bool own, const std::string& where) {
    Slot s;
    s.get = [object, own, where] {
        GameObject* o = object();
        return o ? Of(own ? o->activeSelf() : o->activeInHierarchy()) : Empty(where);
    };
    if (own)
        s.set = [object, where](const Value& v) {
            GameObject* o = object();
            if (!o) throw StateFailure(where + " is empty");
            o->SetActive(std::get<bool>(v));
        };
    // `.activeInHierarchy` leaves `set` empty, since it follows from the parents' flags as well as
    // its own; the executor reports an empty `set` as a path that cannot be set.
    return s;
}

// `.position` and `.scale`, in world space.
Slot TransformSlot(ObjectStep object, bool position, const std::string& where) {
    Slot s;
    s.get = [object, position, where] {
        GameObject* o = object();
        if (!o) return Empty(where);
        return Of(position ? o->transform().position() : o->transform().lossyScale());
    };
    s.set = [object, position, where](const Value& v) {
        GameObject* o = object();
        if (!o) throw StateFailure(where + " is empty");
        // The value must already hold a Vec3, or std::get throws. The executor ensures this by
        // converting to the type that `get` has just reported.
        Vec3 want = std::get<Vec3>(v);
        if (position) {
            o->transform().SetPosition(want);
        } else {
            // Only the local scale can be stored, so the wanted world scale is divided by the
            // parent's. With a parent scale of 2 and a wanted 3 the local scale becomes 1.5.
            // Without a parent the divisor is 1, and on an axis where the parent's scale is 0 the
            // wanted number is stored undivided to avoid dividing by zero.
            Vec3 parent = o->parent() ? o->parent()->transform().lossyScale() : Vec3{1, 1, 1};
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            o->transform().localScale = {div(want.x, parent.x), div(want.y, parent.y), div(want.z, parent.z)};
        }
    };
    return s;
}

// `.name` and `.tag`, read only.
Slot NameSlot(ObjectStep object, bool name, const std::string& where) {
    Slot s;
    s.get = [object, name, where] {
        GameObject* o = object();
        return o ? Of(name ? o->name() : o->tag()) : Empty(where);
    };
    return s;
}

// `.enabled`: a component's own flag; on an object, its canvas's, else its first component's.
Slot EnabledSlot(Step reach, const std::string& where) {
    auto component = [reach]() -> Component* {
        Value v = reach();
        // A reference to a destroyed component counts as empty; it does not fall through to
        // another component on the same object.
        if (auto* c = std::get_if<Component*>(&v)) return *c && (*c)->IsAlive() ? *c : nullptr;
        GameObject* o = ObjectOf(v);
        if (!o || !o->IsAlive()) return nullptr;
        if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
        for (auto& c : o->components())
            if (c->IsAlive()) return c.get();
        return nullptr;
    };
    Slot s;
    s.get = [component, where] {
        Component* c = component();
        return c ? Of(c->enabled()) : Empty(where);
    };
    s.set = [component, where](const Value& v) {
        Component* c = component();
        if (!c) throw StateFailure(where + " is empty");
        c->SetEnabled(std::get<bool>(v));
    };
    return s;
}

// Declared ahead because Property and FieldPath call each other, one segment at a time.
Slot FieldPath(const Path& path, size_t i, Step reach, const std::string& where);

// Applies the segments from `i` on to whatever `reach` yields: an object's own properties, else a
// field. Unknown names throw when the value is known; while it is empty the reading tells why.
Slot Property(const Path& path, size_t i, Step reach, const std::string& where) {
    const PathSegment& seg = path.segments[i];
    const std::string& n = seg.name;
    // These names win over a registered field of the same name. Only the field right after the
    // class name escapes this, as ResolveClassPath looks that one up itself.
    const bool isOwn = n == "active" || n == "activeInHierarchy" || n == "position" || n == "scale" ||
                       n == "name" || n == "tag" || n == "enabled";
    if (!isOwn) return FieldPath(path, i, std::move(reach), where);
    // An own property must end the path and takes no index. Both checks come before `reach` is
    // called, so they throw even while the reference is empty.
    if (i + 1 != path.segments.size()) throw ScriptError("'" + path.text + "': " + n + " has no fields");
    if (!seg.indexes.empty()) throw ScriptError("'" + path.text + "': " + n + " is not a list");
    if (n == "enabled") return EnabledSlot(std::move(reach), where);
    ObjectStep object = ObjectAt(std::move(reach));
    if (n == "active" || n == "activeInHierarchy") return ActiveSlot(object, n == "active", where);
    if (n == "position" || n == "scale") return TransformSlot(object, n == "position", where);
    return NameSlot(object, n == "name", where);
}

// A field of the component reached, else of the first component on its object that has one; the
// segments after it apply to the field's value.
Slot FieldPath(const Path& path, size_t i, Step reach, const std::string& where) {
    const PathSegment& seg = path.segments[i];
    const std::string& n = seg.name;
    const bool last = i + 1 == path.segments.size();
    // The reference is read while resolving, because which class the name is looked up in depends
    // on the components present now.
    Value now = reach();
    if (ObjectOf(now) == nullptr) {
        Slot s;
        // With nothing to look the name up in, the lookup is put off to each read. The emptiness
        // test has to be repeated here: without it, Property would come back to this branch, build
        // the same slot and call its `get` without end.
        s.get = [reach, path, i, where]() {
            Value v = reach();
            if (ObjectOf(v) == nullptr) return Absent(where + " is empty");
            return Property(path, i, reach, where).get();
        };
        s.set = [where](const Value&) { throw StateFailure(where + " is empty"); };
        return s;
    }
    // The referenced component goes first, so its own field wins over one of the same name on a
    // sibling. The loop then adds the other live components in object order and skips the one
    // already listed.
    std::vector<Component*> candidates;
    if (auto* c = std::get_if<Component*>(&now)) candidates.push_back(*c);
    for (auto& c : ObjectOf(now)->components())
        if (c->IsAlive() && (candidates.empty() || c.get() != candidates[0])) candidates.push_back(c.get());
    for (Component* c : candidates) {
        const ClassInfo* info = ClassRegistry::Get().Of(*c);
        // A component whose class is not registered has no fields to offer, so the search moves
        // on.
        if (!info) continue;
        if (const FieldInfo* f = info->FindField(n)) {
            Slot s = FieldSlot(*f, c, seg, info->name + "." + n);
            if (last) return s;
            // The next step reads the field anew on each call, so the rest of the path follows
            // whatever the field refers to by then.
            Step next = [get = s.get] { return get().value; };
            return Property(path, i + 1, next, where + "." + n);
        }
    }
    if (n == "kinematic") throw ScriptError("'" + path.text + "': " + where + " has no rigid body");
    throw ScriptError("'" + path.text + "': " + where + " (object '" + ObjectOf(now)->name() +
                      "') has no field '" + n + "'; its components: " + ClassNames(*ObjectOf(now)));
}

Slot FieldSlot(const FieldInfo& f, Component* owner, const PathSegment& seg, const std::string& where) {
    // The Ref gives null once the owner is destroyed, which lets a slot kept past that moment
    // throw StateFailure instead of using a dead pointer.
    Ref<Component> ref(owner);
    bool isStatic = f.isStatic;
    auto target = [ref, isStatic, where]() -> Component* {
        // Static fields have no owner; their accessors are called with nullptr.
        if (isStatic) return nullptr;
        Component* c = ref.get();
        if (!c) throw StateFailure(where + ": its object was destroyed");
        return c;
    };
    Slot s;
    if (!f.isList) {
        if (!seg.indexes.empty()) throw ScriptError(where + " is not a list");
        auto get = f.get;
        s.get = [get, target] { return Of(get(target())); };
        // A field without a setter leaves `set` empty, which marks the slot read only.
        if (f.set) {
            auto set = f.set;
            s.set = [set, target](const Value& v) { set(target(), v); };
        }
        return s;
    }
    if (seg.indexes.size() > 1) throw ScriptError(where + " is a list of single values, not of lists");
    if (seg.indexes.empty()) {
        // The list itself: its length.
        auto size = f.size;
        // A list without an index reads as its length, so a list of three gives 3. It has no
        // `set`, as a length cannot be assigned.
        s.get = [size, target] { return Of(static_cast<int>(size(target()))); };
        return s;
    }
    auto index = static_cast<size_t>(seg.indexes[0]);
    auto size = f.size;
    auto at = f.at;
    std::string name = where + "[" + std::to_string(index) + "]";
    // The range is checked on each access because the list can grow or shrink. In a list of 3,
    // indexes 0 to 2 are valid; index 3 reads as absent, and writing to it throws StateFailure.
    s.get = [size, at, target, index, name] {
        Component* c = target();
        size_t n = size(c);
        if (index >= n) return Absent(name + " is out of range (the list holds " + std::to_string(n) + ")");
        return Of(at(c, index));
    };
    if (f.setAt) {
        auto setAt = f.setAt;
        s.set = [size, setAt, target, index, name](const Value& v) {
            Component* c = target();
            size_t n = size(c);
            if (index >= n)
                throw StateFailure(name + " is out of range (the list holds " + std::to_string(n) + ")");
            setAt(c, index, v);
        };
    }
    return s;
}

}  // namespace

Component* LiveInstance(const ClassInfo& info) {
    return FindComponentWhere(info.isA, true);
}

const ClassInfo& ClassOrThrow(std::string_view name) {
    if (const ClassInfo* info = ClassRegistry::Get().Find(name)) return *info;
    throw ScriptError("unknown class '" + std::string(name) + "'");
}

const FieldInfo& FieldOrThrow(const ClassInfo& info, std::string_view field) {
    if (const FieldInfo* f = info.FindField(field)) return *f;
    // An operation used as a field gets its own message, so the script's author is pointed to
    // `call` instead of being told the name is unknown.
    if (info.FindOperation(field))
        throw ScriptError(info.name + "." + std::string(field) + " is an operation, not a field (use call)");
    throw ScriptError("class " + info.name + " has no field '" + std::string(field) + "'");
}

Slot ResolveClassPath(const Path& path) {
    const ClassInfo& info = ClassOrThrow(path.segments[0].name);
    if (!path.segments[0].indexes.empty()) throw ScriptError("'" + path.text + "': a class is not a list");
    if (path.segments.size() < 2)
        throw ScriptError("'" + path.text + "' needs a field: " + info.name + ".<field>");
    const PathSegment& seg = path.segments[1];
    const FieldInfo& f = FieldOrThrow(info, seg.name);
    std::string where = info.name + "." + seg.name;
    std::string cls = info.name;

    // The field is read from the live instance each time (the instance changes with scene loads).
    auto slotNow = [&info, &f, seg, where]() -> std::optional<Slot> {
        // A static field can be read with no instance alive. For others nullopt means that none
        // exists now. The closure holds `info` and `f` by reference, so the registry entries must
        // outlive the slot.
        Component* owner = f.isStatic ? nullptr : LiveInstance(info);
        if (!f.isStatic && !owner) return std::nullopt;
        return FieldSlot(f, owner, seg, where);
    };
    auto noInstance = [cls] { return "no live instance of " + cls; };
    // Check the list shape now so that a wrong index form is a script error up front.
    if (!f.isList && !seg.indexes.empty()) throw ScriptError(where + " is not a list");
    if (f.isList && seg.indexes.size() > 1)
        throw ScriptError(where + " is a list of single values, not of lists");

    if (path.segments.size() == 2) {
        Slot s;
        s.get = [slotNow, noInstance] {
            auto slot = slotNow();
            return slot ? slot->get() : Absent(noInstance());
        };
        // A list is writable only through an index and only if it has an element setter; its
        // length is read only. A plain field needs just its setter.
        bool writable = f.isList ? (bool)f.setAt && !seg.indexes.empty() : (bool)f.set;
        if (writable)
            s.set = [slotNow, noInstance, where](const Value& v) {
                auto slot = slotNow();
                if (!slot) throw StateFailure("cannot set " + where + ": " + noInstance());
                slot->set(v);
            };
        return s;
    }
    // A missing instance or an absent reading becomes monostate, which later steps take for an
    // empty reference. A longer path therefore reports "Class.field is empty" and not the first
    // reason.
    Step reach = [slotNow]() -> Value {
        auto slot = slotNow();
        if (!slot) return std::monostate{};
        Reading r = slot->get();
        return r.absent.empty() ? r.value : Value(std::monostate{});
    };
    // Segments 0 and 1, the class and its field, are used up by `reach`, so the rest starts at 2.
    return Property(path, 2, reach, where);
}

}  // namespace hm::scenario
