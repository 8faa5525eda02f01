#pragma once
// A fuel zone of either class with its panels, bars, gauges, fixed camera and one child object.
#include "gameplay/goals/final_collider_script.h"
#include "gameplay/goals/level_nine_script.h"
#include "zone_scene.h"

template <class Zone>
class FuelZoneScene : public ZoneScene<Zone> {
  protected:
    using ZoneScene<Zone>::zone;
    // Builds the zone in a scene for `level`; `tune` adjusts its scene values before it starts.
    void LoadZone(int level, const std::function<void(Zone&)>& tune = {}) {
        this->LoadZoneWith(level, [this, tune] {
            zone->FillingSprite = fillingPanel = Obj("FillingPanel", nullptr, false);
            zone->FillingBar = fillingBar = Bar("FillingBar");
            zone->FillingBarCounter = counterLabel = Label("FillingCounter");
            zone->FuelQuantityInTrailerBar = Bar("FuelInTrailer");
            zone->FuelToDeliverBar = Bar("FuelToDeliver");
            zone->RemainingFuelInTrailerBar = remainingBar = Bar("RemainingFuel", 1.0f);
            zone->FuelQuantityInTrailer = 0.8f;
            zone->FuelToDeliverQuantity = 0.3f;
            zone->speed = 40;
            if (tune) tune(*zone);
        });
    }
    bool& filling() { return Zone::_isFilling; }
    // Runs frames until the fill has ended (at most `max`); the frames run.
    int FillToTheEnd(int max = 200) {
        int n = 0;
        while (filling() && n < max) {
            this->Frames(1);
            ++n;
        }
        return n;
    }

    hm::GameObject* fillingPanel = nullptr;
    hm::Image* fillingBar = nullptr;
    hm::Image* remainingBar = nullptr;
    hm::Text* counterLabel = nullptr;
};
