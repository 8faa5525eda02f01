// Script values: literals in a field's own type, and comparisons.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/scenario/context.h"

namespace hm::scenario {
namespace {

// The case numbers follow the order of the alternatives in Value. ConvertLiteral's switch and the
// index test in CoerceTo rely on the same order, so reordering Value means changing all three.
const char* TypeName(const Value& v) {
    switch (v.index()) {
        case 0:
            return "nothing";
        case 1:
            return "a bool";
        case 2:
            return "an integer";
        case 3:
            return "a float";
        case 4:
            return "a string";
        case 5:
            return "three numbers";
        case 6:
            return "an object";
        default:
            return "a component";
    }
}

[[noreturn]] void Wrong(const std::string& source, const Value& like) {
    throw ScriptError("'" + source + "' is not " + TypeName(like));
}

// ParseNumber checks the word first, because strtof would accept a good prefix and ignore the
// rest. errno is cleared because strtof sets it only on a range error. Overflow such as 1e39 is
// refused, while a value too small for a float passes as zero or a tiny number, since only an
// infinite result counts as a failure.
std::optional<float> ParseFloat32(const std::string& s) {
    if (!ParseNumber(s)) return std::nullopt;
    errno = 0;
    float f = std::strtof(s.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(f)) return std::nullopt;
    return f;
}

// Parses wide and then checks the range, so 2147483648 is refused and does not wrap to a negative
// number.
std::optional<int> ParseInt32(const std::string& s) {
    auto n = ParseInteger(s);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*n);
}

// Case matters: True is not a bool.
std::optional<bool> ParseBool(const std::string& s) {
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    return std::nullopt;
}

// All or nothing: one word that is not a float rejects the whole position.
std::optional<Vec3> ParseVec3(const std::vector<std::string>& words) {
    if (words.size() != 3) return std::nullopt;
    Vec3 v;
    float* out[] = {&v.x, &v.y, &v.z};
    for (size_t i = 0; i < 3; ++i) {
        auto f = ParseFloat32(words[i]);
        if (!f) return std::nullopt;
        *out[i] = *f;
    }
    return v;
}

// Runs of spaces make no empty words, so " 1  2 3 " gives three. Only the space character
// separates; a tab stays part of its word.
std::vector<std::string> SplitBlanks(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

bool IsNone(const std::string& s) {
    return s == "none" || s == "null";
}

// Anything without a numeric meaning becomes NaN, which makes every <= test on it false.
double AsNumber(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return std::nan("");
}

// Bools are left out, so ~= on a bool is an error and not a comparison of 0 with 1.
bool IsNumber(const Value& v) {
    return std::holds_alternative<int>(v) || std::holds_alternative<float>(v);
}

// Two references are the same when they name the same component, or the same object when either
// side is an object.
bool SameTarget(const Value& a, const Value& b) {
    // Two components are compared as components, so two different ones on the same object are not
    // equal. Only when a side is not a component do both fall back to their objects.
    auto* ca = std::get_if<Component*>(&a);
    auto* cb = std::get_if<Component*>(&b);
    if (ca && cb) return *ca == *cb;
    // A null component counts as a null object, so null references are equal whichever of the two
    // types they have.
    auto object = [](const Value& v) -> const GameObject* {
        if (auto* g = std::get_if<GameObject*>(&v)) return *g;
        if (auto* c = std::get_if<Component*>(&v)) return *c ? &(*c)->gameObject() : nullptr;
        return nullptr;
    };
    return object(a) == object(b);
}

// Float equality is exact here; ~= is the comparison with a margin. Strings are ordered character
// by character, so "10" is less than "9".
template <class T>
bool Ordered(const T& a, CompareOp op, const T& b) {
    switch (op) {
        case CompareOp::Equal:
            return a == b;
        case CompareOp::NotEqual:
            return !(a == b);
        case CompareOp::Less:
            return a < b;
        case CompareOp::LessEqual:
            return a <= b;
        case CompareOp::Greater:
            return a > b;
        case CompareOp::GreaterEqual:
            return a >= b;
        default:
            return false;
    }
}

bool IsOrdering(CompareOp op) {
    return op == CompareOp::Less || op == CompareOp::LessEqual || op == CompareOp::Greater ||
           op == CompareOp::GreaterEqual;
}

}  // namespace

// An absent reading is described by its own text before anything else, since it has no value to
// show.
std::string Describe(const Reading& r) {
    if (!r.absent.empty()) return r.absent;
    if (r.isItems) {
        if (r.items.empty()) return "nothing (empty)";
        std::string s =
            std::to_string(r.items.size()) + (r.items.size() == 1 ? " entry" : " entries") + ", last: ";
        // Shows at most the last three entries, so a long log keeps the message short: with 5
        // entries, from is 2 and entries 3 to 5 are printed, parted by " | ".
        size_t from = r.items.size() > 3 ? r.items.size() - 3 : 0;
        for (size_t i = from; i < r.items.size(); ++i)
            s += (i > from ? " | " : "") + ("\"" + r.items[i] + "\"");
        return s;
    }
    return DescribeValue(r.value);
}

// `like` is a sample whose type the literal must take; its value is not used. An empty (monostate)
// sample lets the word choose its own type. `source` is the text as the script wrote it, for the
// error.
Value ConvertLiteral(const std::vector<Token>& literal, const Value& like, const std::string& source) {
    std::vector<std::string> words;
    for (auto& t : literal) words.push_back(t.text);
    const bool quoted = literal.size() == 1 && literal[0].quoted;
    const std::string& w = words.empty() ? source : words[0];
    // A position may be three separate words or one word holding three, such as "1 2 3" in quotes.
    // Three words for any type but a position or an untyped target are an error.
    if (words.size() == 3 || std::holds_alternative<Vec3>(like)) {
        auto v = ParseVec3(words.size() == 3 ? words : SplitBlanks(w));
        if (!v || (!std::holds_alternative<Vec3>(like) && !std::holds_alternative<std::monostate>(like)))
            Wrong(source, like);
        return *v;
    }
    switch (like.index()) {
        // The order decides the type. Quoted text stays text, so "5" in quotes is a string. Only
        // true and false become bools, leaving 0 and 1 to be integers. An integer too large for
        // int, such as 2147483648, goes on to be a float, and a word that fits nothing is text.
        case 0: {  // the literal's own type
            if (quoted) return w;
            if (auto b = ParseBool(w); b && w != "0" && w != "1") return *b;
            if (auto i = ParseInt32(w)) return *i;
            if (auto f = ParseFloat32(w)) return *f;
            if (IsNone(w)) return std::monostate{};
            return w;
        }
        case 1:
            // A quoted word is never read as a bool or a number, so "true" in quotes for a bool
            // field ends in the error below.
            if (auto b = quoted ? std::nullopt : ParseBool(w)) return *b;
            break;
        case 2:
            if (auto i = quoted ? std::nullopt : ParseInt32(w)) return *i;
            break;
        case 3:
            if (auto f = quoted ? std::nullopt : ParseFloat32(w)) return *f;
            break;
        case 4:
            return w;
        case 6:
            // The null is cast to the field's own pointer type so that the result holds the same
            // alternative as `like`.
            if (!quoted && IsNone(w)) return static_cast<GameObject*>(nullptr);
            break;
        case 7:
            if (!quoted && IsNone(w)) return static_cast<Component*>(nullptr);
            break;
    }
    Wrong(source, like);
}

// Converts a value that already has a type, where ConvertLiteral starts from words. Only changes
// that lose no meaning are made: an integer to a float, a whole float to an integer (3.0 becomes
// 3, while 3.5 throws), a component to its object, and nothing to a null reference.
Value CoerceTo(const Value& v, const Value& like, const std::string& source) {
    if (like.index() == v.index() || std::holds_alternative<std::monostate>(like)) return v;
    if (std::holds_alternative<float>(like) && std::holds_alternative<int>(v))
        return static_cast<float>(std::get<int>(v));
    if (std::holds_alternative<int>(like) && std::holds_alternative<float>(v)) {
        float f = std::get<float>(v);
        // The limit rounds to 2147483648 as a float, so the strict < admits only values that fit
        // in int and the cast is defined. NaN fails the first test.
        if (f == std::floor(f) && std::fabs(f) < 2147483647.0f) return static_cast<int>(f);
    }
    if (std::holds_alternative<GameObject*>(like) && std::holds_alternative<Component*>(v)) {
        Component* c = std::get<Component*>(v);
        return c ? &c->gameObject() : static_cast<GameObject*>(nullptr);
    }
    // An object has no single component to turn into, so it passes unchanged and SameTarget
    // compares the owning objects. The result is then not of the type of `like`.
    if (std::holds_alternative<Component*>(like) && std::holds_alternative<GameObject*>(v)) return v;
    if (std::holds_alternative<std::monostate>(v) &&
        (std::holds_alternative<GameObject*>(like) || std::holds_alternative<Component*>(like)))
        return like.index() == 6 ? Value(static_cast<GameObject*>(nullptr))
                                 : Value(static_cast<Component*>(nullptr));
    throw ScriptError("'" + source + "' is " + TypeName(v) + " (" + DescribeValue(v) + "), not " +
                      TypeName(like));
}

// For ==, != and the orderings, `expected` must already have the type of the actual value, as
// CoerceTo gives it for numbers and text; std::get throws std::bad_variant_access otherwise. An
// absent reading fails every comparison, != included, so a missing thing cannot satisfy an expect.
bool Compare(const Reading& actual, CompareOp op, const Value& expected) {
    if (!actual.absent.empty()) return false;
    if (op == CompareOp::Contains || op == CompareOp::NotContains) {
        auto* needle = std::get_if<std::string>(&expected);
        if (!needle) throw ScriptError("contains needs a text value");
        bool found = false;
        if (actual.isItems) {
            // An empty list contains nothing, so the negated form holds for it.
            for (auto& item : actual.items)
                if (actual.containsWholeItem ? item == *needle : item.find(*needle) != std::string::npos)
                    found = true;
        } else if (auto* s = std::get_if<std::string>(&actual.value)) {
            found = s->find(*needle) != std::string::npos;
        } else {
            throw ScriptError("contains works on text, logs and lists of names, not on " +
                              std::string(TypeName(actual.value)));
        }
        return op == CompareOp::Contains ? found : !found;
    }
    if (actual.isItems) throw ScriptError("a list of lines or names can only be tested with contains");
    const Value& a = actual.value;
    if (op == CompareOp::Near) {
        // Each axis is tested by itself, so the margin is a box of 0.0001 each way and not a
        // distance.
        if (auto* v = std::get_if<Vec3>(&a)) {
            auto* e = std::get_if<Vec3>(&expected);
            if (!e) throw ScriptError("~= on a position needs three numbers");
            return std::fabs(v->x - e->x) <= 1e-4f && std::fabs(v->y - e->y) <= 1e-4f &&
                   std::fabs(v->z - e->z) <= 1e-4f;
        }
        if (!IsNumber(a) || !IsNumber(expected)) throw ScriptError("~= compares numbers or positions");
        // An integer and a float may be mixed here, as both become double: 2 and 2.00005 are near,
        // 2 and 2.0002 are not.
        return std::fabs(AsNumber(a) - AsNumber(expected)) <= 1e-4;
    }
    if (auto* i = std::get_if<int>(&a)) return Ordered(*i, op, std::get<int>(expected));
    if (auto* f = std::get_if<float>(&a)) return Ordered(*f, op, std::get<float>(expected));
    if (auto* s = std::get_if<std::string>(&a)) return Ordered(*s, op, std::get<std::string>(expected));
    // Numbers and text have returned by now, so an ordering that gets here is on a type without an
    // order.
    if (IsOrdering(op))
        throw ScriptError(std::string("<, <=, > and >= compare numbers and text, not ") + TypeName(a));
    bool equal = false;
    if (auto* b = std::get_if<bool>(&a))
        equal = *b == std::get<bool>(expected);
    else if (auto* v = std::get_if<Vec3>(&a)) {
        auto e = std::get<Vec3>(expected);
        equal = v->x == e.x && v->y == e.y && v->z == e.z;
    } else if (std::holds_alternative<std::monostate>(a)) {
        // An empty value stands for a null object, so it equals a null reference of either kind.
        equal = SameTarget(Value(static_cast<GameObject*>(nullptr)), expected);
    } else {
        equal = SameTarget(a, expected);
    }
    return op == CompareOp::Equal ? equal : !equal;
}

// Both bounds are inclusive and count the arguments only, without the command word.
void NeedArgs(const Command& c, size_t min, size_t max, const char* usage) {
    if (c.args.size() < min || c.args.size() > max) throw ScriptError(c.word + " " + usage);
}

}  // namespace hm::scenario
