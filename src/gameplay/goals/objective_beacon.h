#pragma once
// The goal the player can see: a tall light over whatever the route leads to next (the trailer to
// hitch, the station, the delivery or parking zone) and the distance to it on the HUD. It follows the
// minimap's route, so it moves on with every hand-over between the zones.
#include <string>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/ui.h"

class ObjectiveBeacon : public hm::Component {
  public:
    hm::Ref<hm::GameObject> beam;           // the light itself, a child drawn over the target
    hm::Ref<hm::GameObject> distancePanel;  // the HUD's distance box, shown while there is a goal
    hm::Ref<hm::Text> distanceLabel;        // "120 m"
    // The minimap the box sits under: while a panel or the parking view hides the map, the box goes
    // with it rather than float over the scene on its own.
    hm::Ref<hm::GameObject> shownWith;
    float hideWithinMetres = 12;  // closer than this the beam stands aside for the parking
    static constexpr float kFarMetres = 9999;

    void LateUpdate() override;
    // The flat distance from the tanker to the target, or kFarMetres with nothing to point at.
    float distanceMetres() const { return distance_; }
    bool pointing() const { return pointing_; }
    // "85 m" under a kilometre, "1.2 km" beyond.
    static std::string DistanceText(float metres);
    static void Reflect(hm::ClassBuilder<ObjectiveBeacon>& c);

  private:
    float distance_ = kFarMetres;
    bool pointing_ = false;
};
