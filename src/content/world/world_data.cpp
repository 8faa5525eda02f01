/*
 * Finds nodes, sites and roads by id, giving nullptr when there is none; nodes go through a hash
 * index rebuilt on a miss, the others through a plain scan.
 */
#include "content/world/world_data.h"

namespace world {

void World::IndexNodes() const {
    nodeIndex_.clear();
    // emplace keeps the entry already there, so of two nodes with one id the first wins.
    for (size_t i = 0; i < nodes.size(); ++i) nodeIndex_.emplace(nodes[i].id, i);
}

const RoadNode* World::FindNode(const std::string& id) const {
    auto found = [&]() -> const RoadNode* {
        auto it = nodeIndex_.find(id);
        // The index may be stale, so a hit counts only if that slot still holds the id.
        return it != nodeIndex_.end() && it->second < nodes.size() && nodes[it->second].id == id
                   ? &nodes[it->second]
                   : nullptr;
    };
    if (const RoadNode* n = found()) return n;
    // Not indexed yet, or the list changed since: index it again.
    IndexNodes();
    return found();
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
