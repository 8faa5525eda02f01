#include "content/world/world_data.h"

namespace world {

const RoadNode* World::FindNode(const std::string& id) const {
    for (const RoadNode& n : nodes)
        if (n.id == id) return &n;
    return nullptr;
}
const Site* World::FindSite(const std::string& id) const {
    for (const Site& s : sites)
        if (s.id == id) return &s;
    return nullptr;
}
const RoadEdge* World::FindEdge(const std::string& a, const std::string& b) const {
    for (const RoadEdge& e : edges)
        if ((e.from == a && e.to == b) || (e.from == b && e.to == a)) return &e;
    return nullptr;
}

}  // namespace world
