/*
 * Checks path finding over a small road graph on its own, then the guide that turns such a path
 * into a live route. Both use Grid, where a node's number is its index in the nodes list. The
 * guide test is one continuous run: it moves the destination, then the tanker, and each stage
 * starts from the route the one before left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/minimap.h"
#include "support/bridge_scene.h"

namespace bridge_test {
namespace {

using hm::RoadGraph;
using hm::Vec3;

// A 2 x 2 block grid: 0 1 2 along z = 0, 3 4 5 along z = 100, 100 m apart.
std::shared_ptr<RoadGraph> Grid() {
    auto g = std::make_shared<RoadGraph>();
    g->nodes = {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {0, 0, 100}, {100, 0, 100}, {200, 0, 100}};
    auto both = [&](int a, int b) {
        g->lanes.push_back({a, b});
        g->lanes.push_back({b, a});
    };
    both(0, 1);
    both(1, 2);
    both(3, 4);
    both(4, 5);
    both(0, 3);
    both(1, 4);
    g->lanes.push_back({5, 2});  // one way
    return g;
}

TEST(RoutePlanning, ShortestPathFollowsLanesAndTheirDirection) {
    const auto g = Grid();
    // 0, 3, 4, 5 is 300 m too, as are two other ways from 3 to 2, so these expectations also pin
    // which of several equal paths is returned.
    EXPECT_EQ(hm::ShortestPath(*g, 0, 5), (std::vector<int>{0, 1, 4, 5}));
    EXPECT_EQ(hm::ShortestPath(*g, 3, 2), (std::vector<int>{3, 4, 1, 2}));
    EXPECT_EQ(hm::ShortestPath(*g, 2, 5), (std::vector<int>{2, 1, 4, 5})) << "5 -> 2 is one way";
    EXPECT_EQ(hm::ShortestPath(*g, 4, 4), (std::vector<int>{4}));
    RoadGraph island = *g;
    // Node 6 has no lanes, so it can't be reached; 17 isn't a node at all. Both give an empty
    // path.
    island.nodes.push_back({500, 0, 500});
    EXPECT_TRUE(hm::ShortestPath(island, 0, 6).empty());
    EXPECT_TRUE(hm::ShortestPath(*g, 0, 17).empty());
}

TEST(RoutePlanning, TheRouteRunsFromTheTankerAndFollowsAMovedDestination) {
    hm::RouteGuide* guide = nullptr;
    hm::GameObject* marker = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        BridgeScene::Tanker({0, 0, -5});
        marker = hm::GameObject::Create("Marker");
        marker->transform().localPosition = {195, 0, 105};
        guide = hm::GameObject::Create("Minimap")->AddComponent<hm::RouteGuide>();
        guide->graph = Grid();
        guide->destination = marker;
    });
    scene.Frames(2);
    EXPECT_TRUE(guide->route().empty()) << "nothing shown before the route is started";
    guide->StartRoute();
    // The tanker, nodes 0, 1, 4 and 5, then the marker.
    ASSERT_EQ(guide->route().size(), 6u);
    EXPECT_NEAR(guide->route().front().z, -5, 0.2f);
    EXPECT_EQ(guide->route()[2], (Vec3{100, 0, 0}));
    EXPECT_EQ(guide->route().back(), (Vec3{195, 0, 105}));

    marker->transform().SetPosition({5, 0, 95});
    scene.Frames(1);
    ASSERT_EQ(guide->route().size(), 4u) << "tanker, node 0, node 3, marker";
    EXPECT_EQ(guide->route()[2], (Vec3{0, 0, 100}));

    // Off the route: it is planned again from where the tanker is.
    hm::GameObject* tanker = hm::GameObject::Find("Tanker");
    tanker->transform().SetPosition({205, 0, -5});
    scene.Frames(2);
    ASSERT_GE(guide->route().size(), 3u);
    EXPECT_NEAR(guide->route().front().x, 205, 0.5f);
    EXPECT_EQ(guide->route()[1], (Vec3{200, 0, 0})) << "starts at the node nearest the tanker";
    // Along the route nothing is planned again.
    const auto before = guide->route();
    tanker->transform().SetPosition({150, 0, 2});
    scene.Frames(2);
    // The front is still the point where the last plan began, near x = 205; a new plan would start
    // near x = 150.
    EXPECT_EQ(guide->route().size(), before.size());
    EXPECT_EQ(guide->route().front(), before.front());
}

}  // namespace
}  // namespace bridge_test
