#pragma once
// What the world and level checks share: the fault that names the file and the entry, and the
// look-ups that fail with a message when a reference does not resolve.
#include <string>

#include "builders/world/world_geometry.h"
#include "builders/world/world_load.h"

namespace world::checks {

class Faults {
  public:
    explicit Faults(const std::string& file) : file_(file) {}
    [[noreturn]] void Fail(const std::string& entry, const std::string& what) const {
        throw LoadError(file_ + ": " + entry + ": " + what);
    }

  private:
    const std::string& file_;
};

inline std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}
inline std::string Indexed(const char* list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

inline void NeedNode(const World& w, const Faults& f, const std::string& entry, const std::string& id) {
    if (!w.FindNode(id)) f.Fail(entry, "node " + Quote(id) + " is not a node of the " + w.name + " world");
}

inline const RoadEdge& NeedEdge(const World& w, const Faults& f, const std::string& entry,
                                const std::string& a, const std::string& b) {
    NeedNode(w, f, entry, a);
    NeedNode(w, f, entry, b);
    const RoadEdge* e = w.FindEdge(a, b);
    if (!e) f.Fail(entry, "no road between " + Quote(a) + " and " + Quote(b));
    return *e;
}

inline float EdgeLength(const World& w, const RoadEdge& e) {
    return Distance(NodePosition(*w.FindNode(e.from)), NodePosition(*w.FindNode(e.to)));
}

// A point `at` metres along an edge must lie on it, `before` and `after` metres of road around it.
inline void NeedRoom(const World& w, const Faults& f, const std::string& entry, const RoadEdge& e, float at,
                     float before, float after) {
    const float len = EdgeLength(w, e);
    if (at - before < 0 || at + after > len)
        f.Fail(entry, "needs " + std::to_string(static_cast<int>(before + after)) + " m of the " +
                          std::to_string(static_cast<int>(len)) + " m road around " +
                          std::to_string(static_cast<int>(at)) + " m");
}

}  // namespace world::checks
