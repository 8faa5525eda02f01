#pragma once
// A fuel zone of either class with its panels, bars, gauges, fixed camera and one child object.
#include "gameplay/goals/final_collider_script.h"
#include "gameplay/goals/level_nine_script.h"
#include "goal_scene.h"

template <class Zone>
class FuelZoneScene : public GoalScene {
protected:
    // Builds the zone in a scene for `level`; `tune` adjusts its scene values before it starts.
    void LoadZone(int level, const std::function<void(Zone&)>& tune = {}) {
        Load(level, [this, tune] {
            hm::GameObject* obj = Obj("Zone");
            obj->AddComponent<hm::BoxCollider>()->isTrigger = true;
            zone = obj->AddComponent<Zone>();
            child = Obj("ZoneMarker", obj);
            zone->ParkingSprite = parkingPanel = Obj("ParkingPanel", nullptr, false);
            zone->ParkingBar = parkingBar = Bar("ParkingBar");
            zone->FillingSprite = fillingPanel = Obj("FillingPanel", nullptr, false);
            zone->FillingBar = fillingBar = Bar("FillingBar");
            zone->FillingBarCounter = counterLabel = Label("FillingCounter");
            zone->FuelQuantityInTrailerBar = Bar("FuelInTrailer");
            zone->FuelToDeliverBar = Bar("FuelToDeliver");
            zone->RemainingFuelInTrailerBar = remainingBar = Bar("RemainingFuel", 1.0f);
            zone->FuelQuantityInTrailer = 0.8f;
            zone->FuelToDeliverQuantity = 0.3f;
            zone->speed = 40;
            zone->DriveCamera = driveCamera;
            zone->OtherCamera = otherCamera = Obj("FixedCamera", nullptr, false);
            if (tune) tune(*zone);
        });
    }
    void Hold() { zone->OnTriggerStay(*tankerCollider); }
    void Leave() { zone->OnTriggerExit(*tankerCollider); }
    bool& filling() { return Zone::_isFilling; }
    // Runs frames until the fill has ended (at most `max`); the frames run.
    int FillToTheEnd(int max = 200) {
        int n = 0;
        while (filling() && n < max) {
            Frames(1);
            ++n;
        }
        return n;
    }

    Zone* zone = nullptr;
    hm::GameObject* child = nullptr;
    hm::GameObject* parkingPanel = nullptr;
    hm::GameObject* fillingPanel = nullptr;
    hm::GameObject* otherCamera = nullptr;
    hm::Image* parkingBar = nullptr;
    hm::Image* fillingBar = nullptr;
    hm::Image* remainingBar = nullptr;
    hm::Text* counterLabel = nullptr;
};
