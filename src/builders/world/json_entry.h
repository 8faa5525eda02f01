#pragma once
// Reading the content files' JSON: a value with the path that leads to it, so that every fault
// names the file and the entry ("content/levels/levels.json: levels[6]: missing \"start\"").
// Unknown keys are faults, so a misspelt key is reported rather than silently ignored.
#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "builders/world/content_limits.h"
#include "builders/world/world_load.h"

namespace world {
using nlohmann::json;

// The largest number (either way) a world or level file may hold; what the game can run is bounded
// far lower by the content check.
inline constexpr long long kLargest = 1000000;

// A JSON value and the path that leads to it, for messages.
class Entry {
  public:
    Entry(const json& j, std::string path, const std::string& file)
        : j_(j), path_(std::move(path)), file_(file) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw LoadError(file_ + ": " + (path_.empty() ? "" : path_ + ": ") + what);
    }
    const std::string& path() const { return path_; }
    [[noreturn]] void TooLarge() const {
        Fail(j_.dump() + " is too large: numbers go up to " + std::to_string(kLargest) + " either way");
    }

    // Only these keys may appear.
    void Keys(std::initializer_list<const char*> allowed) const {
        if (!j_.is_object()) Fail("expected an object");
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            bool known = false;
            for (const char* k : allowed) known = known || it.key() == k;
            if (!known) Fail("unknown key \"" + it.key() + "\"");
        }
    }
    bool Has(const char* key) const { return j_.contains(key); }
    Entry At(const char* key) const {
        if (!j_.contains(key)) Fail("missing \"" + std::string(key) + "\"");
        return Entry(j_.at(key), Join(key), file_);
    }
    // A list of at most `limit` entries, each one a `what` (a fault names them `where`).
    std::vector<Entry> Items(const char* key, std::size_t limit, const char* what, const char* where) const {
        std::vector<Entry> out;
        if (!Has(key)) return out;
        Entry list = At(key);
        if (!list.j_.is_array()) list.Fail("expected a list");
        list.NoMoreThan(limit, what, where);
        for (size_t i = 0; i < list.j_.size(); ++i)
            out.emplace_back(list.j_[i], list.path_ + "[" + std::to_string(i) + "]", file_);
        return out;
    }
    std::string Str(const char* key) const {
        Entry e = At(key);
        if (!e.j_.is_string() || e.j_.get<std::string>().empty()) e.Fail("expected a non-empty string");
        return e.j_.get<std::string>();
    }
    std::string Str(const char* key, const std::string& fallback) const {
        return Has(key) ? Str(key) : fallback;
    }
    float Num(const char* key) const {
        Entry e = At(key);
        if (!e.j_.is_number()) e.Fail("expected a number");
        // Metres and speeds: anything beyond a million is a typo, and would not fit a float anyway.
        if (!std::isfinite(e.j_.get<double>()) || std::fabs(e.j_.get<double>()) > kLargest) e.TooLarge();
        return static_cast<float>(e.j_.get<double>());
    }
    float Num(const char* key, float fallback) const { return Has(key) ? Num(key) : fallback; }
    float Positive(const char* key) const {
        const float v = Num(key);
        if (v <= 0) At(key).Fail("must be above 0");
        return v;
    }
    float Positive(const char* key, float fallback) const { return Has(key) ? Positive(key) : fallback; }
    int Int(const char* key) const {
        Entry e = At(key);
        if (!e.j_.is_number_integer()) e.Fail("expected a whole number");
        const bool tooLarge = e.j_.is_number_unsigned()
                                  ? e.j_.get<unsigned long long>() > static_cast<unsigned long long>(kLargest)
                                  : e.j_.get<long long>() < -kLargest || e.j_.get<long long>() > kLargest;
        if (tooLarge) e.TooLarge();
        return static_cast<int>(e.j_.get<long long>());
    }
    int Int(const char* key, int fallback) const { return Has(key) ? Int(key) : fallback; }
    bool Bool(const char* key, bool fallback) const {
        if (!Has(key)) return fallback;
        Entry e = At(key);
        if (!e.j_.is_boolean()) e.Fail("expected true or false");
        return e.j_.get<bool>();
    }
    template <class E>
    E Choice(const char* key, std::initializer_list<std::pair<const char*, E>> names) const {
        const std::string s = Str(key);
        std::string all;
        for (auto& [n, v] : names) {
            if (s == n) return v;
            all += (all.empty() ? "" : ", ") + std::string(n);
        }
        At(key).Fail("\"" + s + "\" is not one of " + all);
    }
    template <class E>
    E Choice(const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> names) const {
        return Has(key) ? Choice(key, names) : fallback;
    }
    std::vector<std::string> Strings(const char* key, std::size_t limit, const char* what,
                                     const char* where) const {
        std::vector<std::string> out;
        Entry list = At(key);
        if (!list.j_.is_array()) list.Fail("expected a list");
        list.NoMoreThan(limit, what, where);
        for (size_t i = 0; i < list.j_.size(); ++i) {
            if (!list.j_[i].is_string())
                Entry(list.j_[i], list.path_ + "[" + std::to_string(i) + "]", file_)
                    .Fail("expected a string");
            out.push_back(list.j_[i].get<std::string>());
        }
        return out;
    }

    // A list of numbers, of exactly `count` when `count` is above 0, else of at least one.
    std::vector<float> Numbers(const char* key, size_t count = 0) const {
        Entry list = At(key);
        if (!list.j_.is_array()) list.Fail("expected a list of numbers");
        if (count > 0 && list.j_.size() != count)
            list.Fail("expected " + std::to_string(count) + " numbers, found " +
                      std::to_string(list.j_.size()));
        if (list.j_.empty()) list.Fail("expected at least one number");
        list.NoMoreThan(limits::kNumbersInList, "numbers", "in one list");
        std::vector<float> out;
        for (size_t i = 0; i < list.j_.size(); ++i) {
            Entry item(list.j_[i], list.path_ + "[" + std::to_string(i) + "]", file_);
            if (!item.j_.is_number()) item.Fail("expected a number");
            if (!std::isfinite(item.j_.get<double>()) || std::fabs(item.j_.get<double>()) > kLargest)
                item.TooLarge();
            out.push_back(static_cast<float>(item.j_.get<double>()));
        }
        return out;
    }
    // The same value, its messages naming it by `label` too (`tankers[2] "Desert Titan"`).
    Entry Named(const std::string& label) const { return Entry(j_, path_ + " " + label, file_); }

  private:
    void NoMoreThan(std::size_t limit, const char* what, const char* where) const {
        if (j_.size() > limit)
            Fail(limits::AtMost(static_cast<long long>(j_.size()), what, static_cast<long long>(limit),
                                where));
    }
    std::string Join(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
    const json& j_;
    std::string path_;
    const std::string& file_;
};

// JSON itself lets an object give a key twice and keeps the last; a file that does so is refused,
// since one of the two was surely meant and the reader cannot know which.
inline json Parse(std::string_view text, const std::string& file) {
    struct Open {
        std::set<std::string> keys;
        std::string last;
    };
    std::vector<Open> objects;
    auto refuseDuplicates = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) objects.emplace_back();
        if (event == json::parse_event_t::object_end) objects.pop_back();
        if (event == json::parse_event_t::key) {
            std::string key = parsed.get<std::string>();
            if (objects.back().keys.count(key)) {
                std::string in;
                for (size_t i = 0; i + 1 < objects.size(); ++i)
                    in += (in.empty() ? "" : ".") + objects[i].last;
                throw LoadError(file + ": " + (in.empty() ? "" : in + ": ") + "key \"" + key +
                                "\" given twice");
            }
            objects.back().last = key;
            objects.back().keys.insert(std::move(key));
        }
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), refuseDuplicates);
    } catch (const json::exception& e) {
        throw LoadError(file + ": not valid JSON (" + e.what() + ")");
    }
}

}  // namespace world
