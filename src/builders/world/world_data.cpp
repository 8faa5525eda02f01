#include "builders/world/world_data.h"

namespace world {
namespace {

std::string EdgeKey(const std::string& a, const std::string& b) {
    const bool ordered = a < b;
    std::string key = ordered ? a : b;
    key += '\0';  // ids are names from a file: no id holds a NUL
    key += ordered ? b : a;
    return key;
}

// The first entry of `list` whose key is `key`, through `index`; an index that misses or points at
// an entry that no longer has that key is built again, so edits of the list after a look-up hold.
template <class T, class KeyOf>
const T* Find(const std::vector<T>& list, std::unordered_map<std::string, size_t>& index,
              const std::string& key, KeyOf keyOf) {
    auto found = [&]() -> const T* {
        auto it = index.find(key);
        return it != index.end() && it->second < list.size() && keyOf(list[it->second]) == key
                   ? &list[it->second]
                   : nullptr;
    };
    if (const T* t = found()) return t;
    index.clear();
    for (size_t i = 0; i < list.size(); ++i) index.emplace(keyOf(list[i]), i);
    return found();
}

}  // namespace

const RoadNode* World::FindNode(const std::string& id) const {
    return Find(nodes, nodeIndex_, id, [](const RoadNode& n) -> const std::string& { return n.id; });
}
const Site* World::FindSite(const std::string& id) const {
    return Find(sites, siteIndex_, id, [](const Site& s) -> const std::string& { return s.id; });
}
const RoadEdge* World::FindEdge(const std::string& a, const std::string& b) const {
    return Find(edges, edgeIndex_, EdgeKey(a, b), [](const RoadEdge& e) { return EdgeKey(e.from, e.to); });
}

}  // namespace world
