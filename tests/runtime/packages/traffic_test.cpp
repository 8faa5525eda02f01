#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render.h"
#include "platform/traffic.h"
#include "support/bridge_scene.h"

namespace bridge_test {
namespace {

using hm::GameObject;
using hm::Vec3;

GameObject* TrafficCarAt(const std::string& name, Vec3 at, std::vector<Vec3> lane) {
    auto* car = BridgeScene::Crate(name, at);
    car->SetTag("Car");
    car->GetComponent<hm::BoxCollider>()->size = {1.8f, 1.4f, 4.4f};
    car->GetComponent<hm::Rigidbody>()->mass = 1200;
    auto* traffic = car->AddComponent<hm::TrafficCar>();
    traffic->lane = std::move(lane);
    traffic->loop = false;
    return car;
}

// A stretch the traffic keeps clear (a junction's box, a driveway's mouth) on the lane along z.
void KeepClearAt(const std::string& name, float z, float radius) {
    auto* box = GameObject::Create(name);
    box->transform().localPosition = {0, 0, z};
    box->AddComponent<hm::KeepClear>()->radius = radius;
}

TEST(BridgeTraffic, ACarKeepsItsLaneAndStopsBehindAnObstacle) {
    GameObject* car = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        car = TrafficCarAt("Traffic", {0, 0.8f, 0}, {{0, 0, 20}, {0, 0, 200}});
        BridgeScene::Box("Barrier", {0, 1, 60}, {4, 2, 1}, false);
    });
    scene.Frames(360);
    auto* traffic = car->GetComponent<hm::TrafficCar>();
    EXPECT_NEAR(traffic->speed, 0.0f, 0.05f);
    const Vec3 p = car->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 0.3f) << "kept its lane";
    EXPECT_GT(p.z, 45.0f) << "drove up";
    EXPECT_LT(p.z, 60.0f - 0.5f - 2.2f - 1.0f) << "and stopped short of it";
}

TEST(BridgeTraffic, ACarFollowsItsWaypointsRoundACorner) {
    GameObject* car = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        car = TrafficCarAt("Traffic", {0, 0.8f, 0}, {{0, 0, 30}, {40, 0, 30}});
    });
    scene.Frames(300);
    const Vec3 p = car->transform().position();
    EXPECT_NEAR(p.z, 30.0f, 2.0f);
    EXPECT_GT(p.x, 30.0f);
    EXPECT_EQ(car->GetComponent<hm::TrafficCar>()->nextPoint, 1u);
}

TEST(BridgeTraffic, AtASharedPointTheNearerCarGoesFirstAndTheOtherWaits) {
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        // Two lanes crossing at (0, 0, 40): one northbound, one eastbound, which starts further off.
        first = TrafficCarAt("North", {0, 0.8f, 12}, {{0, 0, 40}, {0, 0, 120}});
        second = TrafficCarAt("East", {-36, 0.8f, 40}, {{0, 0, 40}, {80, 0, 40}});
        second->transform().localRotation = hm::Quat::Euler(0, 90, 0);
    });
    Recorder* heard = first->AddComponent<Recorder>();
    float eastClosest = 100;
    bool northCleared = false;
    for (int i = 0; i < 300; ++i) {
        scene.Frames(1);
        const float east = Distance(second->transform().position(), Vec3{0, 0.8f, 40});
        if (!northCleared) eastClosest = std::min(eastClosest, east);
        if (first->transform().position().z > 46) northCleared = true;
    }
    EXPECT_TRUE(northCleared);
    EXPECT_GT(eastClosest, 6.0f) << "the far car held back while the near one crossed";
    EXPECT_GT(second->transform().position().x, 10.0f) << "and went on after it";
    EXPECT_EQ(std::count(heard->heard.names.begin(), heard->heard.names.end(), "collision:Car"), 0)
        << "no crash";
}

TEST(BridgeTraffic, AWedgedCarStartsOverAtItsLastWaypointOnlyOutOfTheTankersSight) {
    for (bool tankerNear : {true, false}) {
        GameObject* car = nullptr;
        BridgeScene scene([&](BridgeScene&) {
            car = TrafficCarAt("Traffic", {0, 0.8f, 0}, {{0, 0, -10}, {0, 0, 200}});
            car->GetComponent<hm::TrafficCar>()->nextPoint = 1;
            // A kerb too low for the look-ahead ray, which passes over it.
            BridgeScene::Box("Kerb", {0, 0.5f, 12}, {6, 1, 1}, false);
            BridgeScene::Tanker({tankerNear ? 6.0f : 200.0f, 0, 0});
        });
        float furthest = 0, lowest = 100;
        for (int i = 0; i < 30 * 25; ++i) {
            scene.Frames(1);
            const float z = car->transform().position().z;
            furthest = std::max(furthest, z);
            if (furthest > 5) lowest = std::min(lowest, z);
        }
        EXPECT_LT(furthest, 12.0f) << "the kerb stops it";
        if (tankerNear)
            EXPECT_GT(lowest, 5.0f) << "no jump while the tanker is near";
        else
            EXPECT_LT(lowest, -5.0f) << "started over at its last waypoint";
    }
}

TEST(BridgeTraffic, APedestrianWalksItsPathBackAndForthAndTheTankerTouchesIt) {
    GameObject* walker = nullptr;
    Recorder* heard = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        walker = GameObject::Create("Walker");
        auto* capsule = walker->AddComponent<hm::CapsuleCollider>();
        capsule->isTrigger = true;
        capsule->center = {0, 0.9f, 0};
        heard = walker->AddComponent<Recorder>();
        auto* p = walker->AddComponent<hm::Pedestrian>();
        p->path = {{-2, 0, 30}, {2, 0, 30}};
        walker->transform().localPosition = {-2, 0, 30};
        BridgeScene::Tanker({0, 0, 0});
    });
    float minX = 0, maxX = 0;
    for (int i = 0; i < 300; ++i) {
        scene.Frames(1);
        minX = std::min(minX, walker->transform().position().x);
        maxX = std::max(maxX, walker->transform().position().x);
    }
    EXPECT_LT(minX, -1.9f);
    EXPECT_GT(maxX, 1.9f);
    EXPECT_EQ(heard->heard.enters, 0);
    scene.Axes(1, 0);
    for (int i = 0; i < 300 && heard->heard.enters == 0; ++i) scene.Frames(1);
    ASSERT_EQ(heard->heard.enters, 1);
    EXPECT_EQ(heard->heard.names.front(), "enter:Tanker");
}

// Traffic by density: a two-kilometre loop (out along z = 0, back along z = 10) with 20 cars a
// kilometre, kept within 200 m of the tanker.
struct DensityTown {
    GameObject* tanker = nullptr;
    hm::TrafficPool* pool = nullptr;
    BridgeScene scene{[this](BridgeScene&) {
        tanker = BridgeScene::Tanker({0, 0, -20});
        pool = GameObject::Create("TrafficPool")->AddComponent<hm::TrafficPool>();
        pool->radius = 200;
        pool->spawnDistance = 100;
        pool->bodyRange = 60;
        hm::TrafficPool::Lane lane;
        for (float x = -1000; x < 1000; x += 50) lane.points.push_back({x, 0, 0});
        for (float x = 1000; x > -1000; x -= 50) lane.points.push_back({x, 0, 10});
        lane.density = 20;
        lane.speed = 8;
        pool->lanes = {lane};
        for (int i = 0; i < hm::TrafficPool::CarsNeeded(pool->lanes, pool->radius); ++i) {
            GameObject* car = TrafficCarAt("Pool" + std::to_string(i), {}, {});
            car->GetComponent<hm::TrafficCar>()->loop = true;
            car->SetActive(false);
            pool->cars.push_back(car->GetComponent<hm::TrafficCar>());
        }
    }};
    std::vector<hm::TrafficCar*> Driving() const {
        std::vector<hm::TrafficCar*> out;
        for (auto& car : pool->cars)
            if (car && car->gameObject().activeInHierarchy()) out.push_back(car.get());
        return out;
    }
    // Runs `frames` frames and calls arrived(car) for each car the pool puts back: one that appears
    // at once somewhere else, a jump of more than a step's travel. Returns how many came.
    template <class F>
    int WatchArrivals(int frames, F&& arrived) {
        std::map<const hm::TrafficCar*, Vec3> was;
        for (auto& car : pool->cars) was[car.get()] = car->transform().position();
        int arrivals = 0;
        for (int f = 0; f < frames; ++f) {
            scene.Frames(1);
            for (auto& car : pool->cars) {
                const Vec3 now = car->transform().position();
                if (car->gameObject().activeInHierarchy() && Distance(now, was[car.get()]) > 20) {
                    arrived(*car);
                    ++arrivals;
                }
                was[car.get()] = now;
            }
        }
        return arrivals;
    }
    float Away(const hm::TrafficCar& car) const {
        const Vec3 d = car.transform().position() - tanker->transform().position();
        return std::hypot(d.x, d.z);
    }
};

TEST(BridgeTraffic, APoolKeepsTrafficByDensityAroundTheTankerAndRecyclesWhatLeaves) {
    DensityTown town;
    // 400 m of each lane direction lie within 200 m: 8 cars each way.
    EXPECT_EQ(town.pool->cars.size(), 16u);
    town.scene.Frames(30);
    std::vector<hm::TrafficCar*> cars = town.Driving();
    EXPECT_EQ(cars.size(), 16u);
    EXPECT_EQ(town.pool->driving, 16);
    for (size_t i = 0; i < cars.size(); ++i) {
        EXPECT_LT(town.Away(*cars[i]), 220.0f);
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(Distance(cars[i]->transform().position(), cars[j]->transform().position()), 8.0f);
        // Near the tanker a car is a rigid body; far from it, it drives without one.
        const bool body = cars[i]->GetComponent<hm::BoxCollider>()->enabled();
        if (town.Away(*cars[i]) < 55) {
            EXPECT_TRUE(body) << "car " << i;
        } else if (town.Away(*cars[i]) > 75) {
            EXPECT_FALSE(body) << "car " << i;
        }
        EXPECT_NEAR(cars[i]->transform().position().y, 0.7f, 0.15f) << "on the lane, bodied or not";
    }

    // The tanker is taken 700 m along: the cars left behind go back and come again near it, where
    // it cannot see them appear.
    town.tanker->transform().localPosition = {700, 0, -20};
    float nearestArrival = 1e9f;
    const int arrivals = town.WatchArrivals(
        90, [&](const hm::TrafficCar& car) { nearestArrival = std::min(nearestArrival, town.Away(car)); });
    cars = town.Driving();
    EXPECT_GE(cars.size(), 12u);
    for (const hm::TrafficCar* car : cars) EXPECT_LT(town.Away(*car), 230.0f);
    EXPECT_GE(nearestArrival, 99.0f);
    EXPECT_GE(arrivals, 12) << "the cars came back";
}

TEST(BridgeTraffic, TheSimpleCarMoverDrivesForwardBrakesAndReverses) {
    GameObject* car = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        car = GameObject::Create("Mover");
        car->AddComponent<hm::SimpleCarMover>();
    });
    auto* mover = car->GetComponent<hm::SimpleCarMover>();
    for (int i = 0; i < 100; ++i) mover->Move(1, 1, 0, 0);
    EXPECT_GT(mover->speed, 4.0f);
    EXPECT_GT(car->transform().position().z, 3.0f);
    for (int i = 0; i < 200; ++i) mover->Move(-1, -1, 0, 0);
    EXPECT_LT(mover->speed, 0.0f);
    EXPECT_GE(mover->speed, -mover->maxSpeed / 3);
    const float before = car->transform().position().x;
    for (int i = 0; i < 50; ++i) mover->Move(1, 1, 0, 1);
    EXPECT_NE(car->transform().position().x, before) << "steering turns it";
}

}  // namespace
}  // namespace bridge_test

namespace bridge_test {
namespace {

TEST(BridgeTraffic, ASignalShowsEachWayGreenAmberAndRedInTurn) {
    hm::TrafficSignal signal;
    signal.greenSeconds = 10;
    signal.amberSeconds = 3;
    signal.clearSeconds = 2;
    const Vec3 north{0, 0, 1}, west{-1, 0, 0.2f};
    struct Case {
        float clock;
        hm::SignalAspect northSouth, eastWest;
    };
    const Case cases[] = {{0, hm::SignalAspect::Green, hm::SignalAspect::Red},
                          {9.9f, hm::SignalAspect::Green, hm::SignalAspect::Red},
                          {10, hm::SignalAspect::Amber, hm::SignalAspect::Red},
                          {13.5f, hm::SignalAspect::Red, hm::SignalAspect::Red},
                          {15, hm::SignalAspect::Red, hm::SignalAspect::Green},
                          {25.5f, hm::SignalAspect::Red, hm::SignalAspect::Amber},
                          {29, hm::SignalAspect::Red, hm::SignalAspect::Red}};
    for (const Case& c : cases) {
        signal.clock = c.clock;
        EXPECT_EQ(signal.AspectFor(north), c.northSouth) << "at " << c.clock;
        EXPECT_EQ(signal.AspectFor(north * -1.0f), c.northSouth) << "at " << c.clock;
        EXPECT_EQ(signal.AspectFor(west), c.eastWest) << "at " << c.clock;
    }
}

TEST(BridgeTraffic, ACarWaitsAtItsStopLineWhileTheLightIsAgainstItAndGoesOnGreen) {
    GameObject* car = nullptr;
    hm::TrafficSignal* signal = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        auto* junction = GameObject::Create("Junction");
        junction->transform().localPosition = {0, 0, 60};
        signal = junction->AddComponent<hm::TrafficSignal>();
        signal->stopRadius = 12;
        signal->greenSeconds = 6;
        signal->amberSeconds = 2;
        signal->clearSeconds = 1;
        signal->offsetSeconds = 9;  // the east-west way's turn first: red for a northbound car
        car = TrafficCarAt("Traffic", {0, 0.8f, 0}, {{0, 0, 20}, {0, 0, 60}, {0, 0, 300}});
    });
    auto* traffic = car->GetComponent<hm::TrafficCar>();
    float furthestWhileRed = 0;
    bool waited = false;
    for (int i = 0; i < 60 * 14; ++i) {
        scene.Frames(1);
        if (signal->northSouth != static_cast<int>(hm::SignalAspect::Green))
            furthestWhileRed = std::max(furthestWhileRed, car->transform().position().z);
        waited = waited || (traffic->waitingAtSignal && traffic->speed < 0.1f);
        if (signal->northSouth == static_cast<int>(hm::SignalAspect::Green) && waited) break;
    }
    EXPECT_TRUE(waited);
    EXPECT_GT(furthestWhileRed, 60 - 12 - 2.3f - 2.0f) << "drove up to the line";
    EXPECT_LT(furthestWhileRed, 60 - 12 - 2.3f + 0.5f) << "and held its bumper behind it";
    scene.Frames(60 * 5);
    EXPECT_GT(car->transform().position().z, 75.0f) << "through the junction on green";
}

// A queue backs up before a driveway's mouth, not across it: the second car waits short of the
// mouth while the first stands just past it, and drives through once the first moves on.
TEST(BridgeTraffic, ACarKeepsADrivewaysMouthClearUntilThereIsRoomBeyondIt) {
    GameObject* follower = nullptr;
    GameObject* barrier = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        KeepClearAt("Mouth", 50, 9);
        TrafficCarAt("Leader", {0, 0.8f, 30}, {{0, 0, 35}, {0, 0, 300}});
        follower = TrafficCarAt("Follower", {0, 0.8f, 5}, {{0, 0, 10}, {0, 0, 300}});
        barrier = BridgeScene::Box("Barrier", {0, 1, 70}, {4, 2, 1}, false);
    });
    scene.Frames(60 * 12);
    auto* traffic = follower->GetComponent<hm::TrafficCar>();
    EXPECT_NEAR(traffic->speed, 0.0f, 0.05f);
    EXPECT_LT(follower->transform().position().z, 50 - 9 - 2.3f + 0.3f) << "its bumper short of the mouth";
    EXPECT_GT(follower->transform().position().z, 50 - 9 - 2.3f - 3.0f) << "drawn up to it";
    barrier->SetActive(false);
    scene.Frames(60 * 8);
    EXPECT_GT(follower->transform().position().z, 70.0f) << "through once there is room";
}

TEST(BridgeTraffic, ACarBrakesForTheRigInItsWaySoundsItsHornOnceAndDrivesOnWhenItHasGone) {
    GameObject* car = nullptr;
    GameObject* tanker = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        car = TrafficCarAt("Traffic", {0, 0.8f, 0}, {{0, 0, 20}, {0, 0, 300}});
        car->GetComponent<hm::TrafficCar>()->speed = 10;
        // The rig stands across the lane, turned as if swinging out of a side road.
        tanker = BridgeScene::Tanker({1.5f, 0, 45});
        tanker->transform().localRotation = hm::Quat::Euler(0, 70, 0);
    });
    Recorder* heard = car->AddComponent<Recorder>();
    auto* traffic = car->GetComponent<hm::TrafficCar>();
    scene.Frames(60 * 12);
    EXPECT_NEAR(traffic->speed, 0.0f, 0.05f);
    EXPECT_LT(car->transform().position().z, 45 - 3.5f);
    EXPECT_TRUE(traffic->waitingForRig);
    EXPECT_EQ(traffic->hornsSounded, 1) << "one blast, not one a step while it waits";
    EXPECT_EQ(std::count(heard->heard.names.begin(), heard->heard.names.end(), "collision:Player"), 0);
    tanker->transform().localPosition = {200, 0, 45};
    scene.Frames(60 * 6);
    EXPECT_GT(car->transform().position().z, 60.0f) << "on its way once the rig is gone";
}

// The rig is in a car's way only on the car's lane, round its turns: a car turning right at a
// corner beside a standing rig drives on round it (its nose swept across the rig on the way), and
// one whose lane runs on into the rig past the corner stops short of it.
TEST(BridgeTraffic, ACarStopsForTheRigOnItsLaneRoundATurnButNotForOneBesideIt) {
    struct Case {
        const char* what;
        Vec3 rig;
        float rigYaw;
        bool stops;
    };
    for (const Case& c : {Case{"beside the corner", {9, 0, 46}, 90, false},
                          Case{"on the lane past the corner", {30, 0, 40}, 90, true}}) {
        SCOPED_TRACE(c.what);
        GameObject* car = nullptr;
        BridgeScene scene([&](BridgeScene&) {
            car = TrafficCarAt("Traffic", {0, 0.8f, 10}, {{0, 0, 40}, {120, 0, 40}});
            GameObject* tanker = BridgeScene::Tanker(c.rig);
            tanker->transform().localRotation = hm::Quat::Euler(0, c.rigYaw, 0);
        });
        scene.Frames(60 * 14);
        const Vec3 p = car->transform().position();
        if (c.stops) {
            EXPECT_LT(p.x, c.rig.x - 3.5f - 2.3f) << "short of the rig";
            EXPECT_TRUE(car->GetComponent<hm::TrafficCar>()->waitingForRig);
        } else {
            EXPECT_GT(p.x, 60.0f) << "round the corner and on";
        }
    }
}

// Near a junction a car in the lane beside the rig keeps behind its tail while the rig signals a
// turn across that lane, and drives on past once the signal is off.
TEST(BridgeTraffic, ACarKeepsBehindARigSignallingATurnAcrossItsLane) {
    GameObject* car = nullptr;
    GameObject* indicator = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        KeepClearAt("Junction", 75, 12);
        car = TrafficCarAt("Traffic", {3.25f, 0.8f, 10}, {{3.25f, 0, 20}, {3.25f, 0, 300}});
        GameObject* tanker = BridgeScene::Tanker({0, 0, 50});
        indicator = GameObject::Create("RightIndicator", tanker);
    });
    scene.Frames(60 * 10);
    EXPECT_LT(car->transform().position().z, 50 - 3.5f - 2.3f) << "its bumper behind the rig's tail";
    EXPECT_NEAR(car->GetComponent<hm::TrafficCar>()->speed, 0.0f, 0.05f);
    indicator->SetActive(false);
    scene.Frames(60 * 8);
    EXPECT_GT(car->transform().position().z, 100.0f) << "past it once it no longer signals";
}

// A car does not drive into a junction's box while the rig stands in it, though the rig is clear
// of the car's own lane: it would meet the rig in there on its way out. It goes once the rig has.
TEST(BridgeTraffic, ACarWaitsOutsideAJunctionBoxTheRigStandsIn) {
    GameObject* car = nullptr;
    GameObject* tanker = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        KeepClearAt("Junction", 60, 10);
        car = TrafficCarAt("Traffic", {-3, 0.8f, 10}, {{-3, 0, 20}, {-3, 0, 300}});
        tanker = BridgeScene::Tanker({6, 0, 60});
        tanker->transform().localRotation = hm::Quat::Euler(0, 90, 0);
    });
    scene.Frames(60 * 10);
    EXPECT_LT(car->transform().position().z, 60 - 10 - 2.3f + 0.3f) << "its bumper short of the box";
    EXPECT_GT(car->transform().position().z, 60 - 10 - 2.3f - 3.0f) << "drawn up to it";
    tanker->transform().localPosition = {200, 0, 60};
    scene.Frames(60 * 8);
    EXPECT_GT(car->transform().position().z, 90.0f) << "through once the rig has gone";
}

TEST(BridgeTraffic, APoolNeverPutsACarBackWhereTheCameraLooks) {
    DensityTown town;
    town.scene.Frames(30);
    // A camera behind the tanker looking east down the lanes, as the chase camera would.
    auto* eye = GameObject::Create("Camera");
    eye->transform().localPosition = {700, 4, -30};
    eye->transform().localRotation = hm::Quat::Euler(0, 90, 0);
    eye->AddComponent<hm::Camera>();
    town.tanker->transform().localPosition = {700, 0, -20};
    const int arrivals = town.WatchArrivals(120, [](const hm::TrafficCar& car) {
        EXPECT_LT(car.transform().position().x, 712.0f) << "appeared in front of the camera";
    });
    EXPECT_GE(arrivals, 6) << "behind the camera there was room for them";
}

}  // namespace
}  // namespace bridge_test
