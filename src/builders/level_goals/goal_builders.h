#pragma once
// Builders for the goal zones and world triggers that the level objects hold: the zones with their
// fixed cameras, parked trailers and route markers; gates with their swap triggers; pedestrians;
// camera-switch volumes; and the menu scenes' orbit and circling cameras.
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

class CameraChangeScript;
class FinalColliderScript;
class GateOpenCloseScript;
class LastLevelScript;
class LevelFiveScript;
class LevelNineScript;
class PedistariansScript;
class TutScript;
class TriggerScript;

// The HUD panels every goal zone of a scene shares (only one zone runs at a time).
struct ZoneHud {
    hm::GameObject* parkingPanel = nullptr;
    hm::Image* parkingBar = nullptr;
    hm::GameObject* fillingPanel = nullptr;
    hm::Image* fillingBar = nullptr;
    hm::Text* fillingCounter = nullptr;
    hm::Image* fuelInTrailer = nullptr;
    hm::Image* fuelToDeliver = nullptr;
    hm::Image* remainingFuel = nullptr;
};
// Builds the parking and filling panels (hidden) under the HUD canvas.
ZoneHud BuildZoneHud(hm::GameObject* hudCanvas);
// The Fill Now button belongs in the filling panel: it can be pressed once the tanker has parked at
// the station, not from anywhere on the road.
void PutFillNowInFillingPanel(hm::GameObject* fillNow, const ZoneHud& hud);

// Where a zone lies: its centre on the ground, its heading and its trigger volume's size.
struct ZoneSpot {
    hm::Vec3 position;
    float yawDegrees = 0;
    hm::Vec3 size{8, 4, 16};
    float bayLift = 0.03f;  // the painted bay above `position`: over whatever road surface lies there
};

// A route marker: the minimap's route leads to it whenever it is shown.
hm::GameObject* BuildRouteMarker(hm::GameObject* parent, hm::Vec3 position, bool shown = true);

// The trigger sensors a tanker carries for the world triggers: "Open" reaching ahead of it and
// "Close" reaching behind it (gates), "HOOD" low at the front and "TPS" on the roof (camera-switch
// volumes).
struct TankerSensors {
    hm::GameObject* gateOpener = nullptr;
    hm::GameObject* gateCloser = nullptr;
};
TankerSensors AddTankerSensors(hm::GameObject* tanker);

// What the zones and world triggers of a scene refer to.
struct ZoneRig {
    ZoneHud hud;
    hm::GameObject* driveCamera = nullptr;  // the chase camera's object
    std::vector<TankerSensors> sensors;     // of each tanker model
};

// The station or delivery zone of a filling level.
FinalColliderScript* BuildFuelZone(hm::GameObject* level, const ZoneSpot& spot, const ZoneRig& rig);
// The station of levels 9 and 17, handing over to the refinery's parking zone once the fill ends.
LevelNineScript* BuildStationThenRefinery(hm::GameObject* level, const ZoneSpot& station,
                                          const ZoneSpot& refinery, const ZoneRig& rig);
// A parking zone that completes the level; `shown` false for a zone that a hand-over shows.
LastLevelScript* BuildParkingZone(hm::GameObject* level, const ZoneSpot& spot, const ZoneRig& rig,
                                  bool shown = true);
// A trailer pick-up at a parked trailer that hands over to `nextZone` (built hidden by the caller).
LevelFiveScript* BuildTrailerPickup(hm::GameObject* level, const ZoneSpot& spot, const ZoneRig& rig,
                                    hm::GameObject* nextZone);
// The first level's goal: back onto the parked trailer.
TutScript* BuildHitchGoal(hm::GameObject* level, const ZoneSpot& spot, const ZoneRig& rig);

// A sliding gate across a road: two leaves that slide sideways over `width`, and the gate's trigger
// on the gate line, so the tanker's front sensor opens it ahead of the tanker and its tail sensor
// shuts it behind.
GateOpenCloseScript* BuildGate(hm::GameObject* parent, hm::Vec3 position, float yawDegrees, float width,
                               hm::AudioSource* sound);
// A swap trigger: after the tanker has passed it, each tanker's gate sensors swap their tags, so a
// gate opens for the way back out.
std::vector<TriggerScript*> BuildSwapTrigger(hm::GameObject* parent, const ZoneSpot& spot,
                                             const std::vector<TankerSensors>& sensors);
// A pedestrian on its crossing, with its trigger.
PedistariansScript* BuildPedestrian(hm::GameObject* parent, hm::Vec3 position);

enum class CameraView { FirstPerson, ThirdPerson };
// A camera-switch volume at the height of the sensor it is for: a "HOOD" volume (low) switches to
// first-person, a "TPS" volume (roof height) back to third-person.
CameraChangeScript* BuildCameraSwitch(hm::GameObject* parent, const ZoneSpot& spot, CameraView view,
                                      hm::ChaseCamera* camera);
