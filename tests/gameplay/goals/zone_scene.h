#pragma once
// A goal zone of any class in the small gameplay scene, with its parking panel and bar, its fixed
// camera and one child object, and the checks of the held and released states all zones share.
#include "support/goal_scene.h"

template <class Zone>
class ZoneScene : public GoalScene {
  protected:
    // Builds the zone; `more` adds the class's own parts inside the scene builder.
    void LoadZoneWith(int level, const std::function<void()>& more) {
        Load(level, [this, more] {
            hm::GameObject* obj = Obj("Zone");
            obj->AddComponent<hm::BoxCollider>()->isTrigger = true;
            zone = obj->template AddComponent<Zone>();
            child = Obj("ZoneMarker", obj);
            zone->ParkingSprite = parkingPanel = Obj("ParkingPanel", nullptr, false);
            zone->ParkingBar = parkingBar = Bar("ParkingBar");
            zone->DriveCamera = driveCamera;
            zone->OtherCamera = otherCamera = Obj("FixedCamera", nullptr, false);
            if (more) more();
        });
    }
    void Hold() { zone->OnTriggerStay(*tankerCollider); }
    void Leave() { zone->OnTriggerExit(*tankerCollider); }

    // The tanker frozen, HUD and minimap off, the fixed camera on, the zone's children hidden.
    void ExpectHeld() {
        EXPECT_TRUE(Frozen());
        EXPECT_FALSE(driveCanvas->enabled());
        EXPECT_FALSE(minimap->activeSelf());
        EXPECT_FALSE(driveCamera->activeSelf());
        EXPECT_TRUE(otherCamera->activeSelf());
        EXPECT_FALSE(child->activeSelf());
    }
    void ExpectReleased() {
        EXPECT_FALSE(Frozen());
        EXPECT_TRUE(driveCanvas->enabled());
        EXPECT_TRUE(minimap->activeSelf());
        EXPECT_TRUE(driveCamera->activeSelf());
        EXPECT_FALSE(otherCamera->activeSelf());
        EXPECT_TRUE(child->activeSelf());
    }

    Zone* zone = nullptr;
    hm::GameObject* child = nullptr;
    hm::GameObject* parkingPanel = nullptr;
    hm::GameObject* otherCamera = nullptr;
    hm::Image* parkingBar = nullptr;
};
