#include "builders/level_goals/goal_builders.h"

#include <string>

#include "builders/looks/mesh_part.h"
#include "builders/looks/vehicle_looks.h"
#include "builders/tankers/tanker_catalogue.h"
#include "builders/ui/ui_builder.h"
#include "gameplay/cameras/view_volume_camera_change_script.h"
#include "gameplay/goals/final_collider_script.h"
#include "gameplay/goals/last_level_script.h"
#include "gameplay/goals/level_five_script.h"
#include "gameplay/goals/level_nine_script.h"
#include "gameplay/goals/tut_script.h"
#include "gameplay/triggers/change_next_des.h"
#include "gameplay/triggers/gate_open_close_script.h"
#include "gameplay/triggers/pedistarians_script.h"
#include "gameplay/triggers/trigger_script.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/traffic.h"
#include "platform/widgets.h"

namespace {
// The counter reaches 100 just as the three-second fill ends.
constexpr float kCounterSpeed = 33.4f;
// The gauge of what is left in the trailer starts at what a half-full trailer carries.
constexpr float kRemainingGaugeStart = 0.5f;
constexpr float kTankerLength = 7;
constexpr float kGateSensorReach = 10;

const hm::Color kPanelColor{0.05f, 0.08f, 0.12f, 0.85f};

hm::Vec3 Along(const ZoneSpot& spot, hm::Vec3 local) {
    return spot.position + hm::Quat::Euler(0, spot.yawDegrees, 0) * local;
}

hm::GameObject* Mesh(const std::string& name, hm::GameObject* parent, hm::Primitive shape, hm::Vec3 position,
                     hm::Vec3 scale, hm::Color color) {
    return looks::MeshPart(name, parent, {position, scale}, hm::MakeMaterial(name, color), shape);
}

hm::BoxCollider* Trigger(hm::GameObject* obj, hm::Vec3 size) {
    auto* box = obj->AddComponent<hm::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = {0, size.y / 2, 0};
    return box;
}

// The zone's object on the ground: its trigger, a painted bay and a route marker as children.
hm::GameObject* ZoneObject(const std::string& name, hm::GameObject* level, const ZoneSpot& spot,
                           hm::Color bay) {
    hm::GameObject* zone = hm::GameObject::Create(name, level);
    zone->transform().localPosition = spot.position;
    zone->transform().localRotation = hm::Quat::Euler(0, spot.yawDegrees, 0);
    Trigger(zone, spot.size);
    // The plane primitive is 10 m across: scaled to the zone's own footprint, not ten times it.
    Mesh("Bay", zone, hm::Primitive::Plane, {0, spot.bayLift, 0}, {spot.size.x / 10, 1, spot.size.z / 10},
         bay);
    BuildRouteMarker(zone, spot.position);
    return zone;
}

// The zone's fixed camera, above and behind the bay looking down at it; hidden while driving.
hm::GameObject* FixedCamera(hm::GameObject* level, const ZoneSpot& spot) {
    hm::GameObject* obj = hm::GameObject::Create("ZoneCamera", level);
    obj->SetTag("Camera");
    auto* camera = obj->AddComponent<hm::Camera>();
    camera->depth = 1;
    obj->transform().localPosition = Along(spot, {6, 9, -spot.size.z});
    obj->transform().LookAt(spot.position);
    obj->SetActive(false);
    return obj;
}

template <class Zone>
Zone* WireZone(hm::GameObject* zoneObj, hm::GameObject* level, const ZoneSpot& spot, const ZoneRig& rig) {
    auto* zone = zoneObj->AddComponent<Zone>();
    zone->ParkingSprite = rig.hud.parkingPanel;
    zone->ParkingBar = rig.hud.parkingBar;
    zone->DriveCamera = rig.driveCamera;
    zone->OtherCamera = FixedCamera(level, spot);
    return zone;
}

void WireFuel(FuelZone& zone, const ZoneRig& rig) {
    zone.FillingSprite = rig.hud.fillingPanel;
    zone.FillingBar = rig.hud.fillingBar;
    zone.FillingBarCounter = rig.hud.fillingCounter;
    zone.FuelQuantityInTrailerBar = rig.hud.fuelInTrailer;
    zone.FuelToDeliverBar = rig.hud.fuelToDeliver;
    zone.RemainingFuelInTrailerBar = rig.hud.remainingFuel;
    zone.speed = kCounterSpeed;
}

// A tank trailer standing on the ground; `driven` when it is the one the tanker pulls.
hm::GameObject* TrailerModel(const std::string& name, hm::GameObject* parent, hm::Vec3 position, float yaw,
                             bool driven) {
    hm::GameObject* trailer = hm::GameObject::Create(name, parent);
    trailer->transform().localPosition = position;
    trailer->transform().localRotation = hm::Quat::Euler(0, yaw, 0);
    looks::AddTankTrailer(trailer, driven);
    return trailer;
}

// The parked trailer stands at the far end of the bay; the hitched one appears on the tanker's hitch.
void AddTrailers(TrailerZone& zone, hm::GameObject* level, const ZoneSpot& spot) {
    zone.OilTankarToAttach = TrailerModel("ParkedTrailer", level, Along(spot, {0, 0, -spot.size.z / 2 - 5}),
                                          spot.yawDegrees, false);
    hm::GameObject* hitched = TrailerModel("HitchedTrailer", level, Along(spot, {0, 0, -spot.size.z / 2 - 5}),
                                           spot.yawDegrees, true);
    hitched->AddComponent<hm::TruckTrailer>()->rig = tankers::GameCatalogue().trailer.rig;
    hitched->SetActive(false);
    zone.OilTankarAttached = hitched;
}
}  // namespace

void PutFillNowInFillingPanel(hm::GameObject* fillNow, const ZoneHud& hud) {
    if (!fillNow || !hud.fillingPanel) return;
    fillNow->SetParent(hud.fillingPanel);
    fillNow->transform().localPosition = {};
    if (auto* rect = fillNow->GetComponent<hm::UIRect>()) rect->anchor = {0.5f, 0.84f};
}

ZoneHud BuildZoneHud(hm::GameObject* hudCanvas) {
    ZoneHud h;
    // Below the top band (timer, control schemes), above the tanker.
    h.parkingPanel = ui::Panel("ParkingSprite", hudCanvas, {0.5f, 0.28f}, {700, 130}, kPanelColor);
    ui::Label("Caption", h.parkingPanel, {0.5f, 0.25f}, {700, 60}, "PARKING", 34);
    h.parkingBar = ui::Bar("ParkingBar", h.parkingPanel, {0.5f, 0.72f}, {620, 36}, {0.2f, 0.85f, 0.3f, 1});
    h.parkingBar->SetFill(0);
    h.parkingPanel->SetActive(false);

    // Each row its own band (the gauges' captions grow to a phone's legible size), FILL NOW under them.
    h.fillingPanel = ui::Panel("FillingSprite", hudCanvas, {0.5f, 0.4f}, {760, 400}, kPanelColor);
    ui::Label("Caption", h.fillingPanel, {0.5f, 0.08f}, {760, 60}, "FILLING", 34);
    h.fillingBar = ui::Bar("FillingBar", h.fillingPanel, {0.45f, 0.2f}, {560, 36}, {0.1f, 0.6f, 0.95f, 1});
    h.fillingBar->SetFill(0);
    h.fillingCounter = ui::Label("FillingBarCounter", h.fillingPanel, {0.9f, 0.2f}, {120, 50}, "0", 34);
    auto gauge = [&](const char* name, const char* caption, float y, float fill) {
        ui::Label(std::string(name) + "Caption", h.fillingPanel, {0.22f, y}, {300, 40}, caption, 26);
        hm::Image* bar = ui::Bar(name, h.fillingPanel, {0.68f, y}, {400, 28}, {0.95f, 0.7f, 0.1f, 1});
        bar->SetFill(fill);
        return bar;
    };
    h.fuelInTrailer = gauge("FuelQuantityInTrailerBar", "IN TRAILER", 0.34f, 0);
    h.fuelToDeliver = gauge("FuelToDeliverBar", "TO DELIVER", 0.45f, 0);
    h.remainingFuel = gauge("RemainingFuelInTrailerBar", "REMAINING", 0.56f, kRemainingGaugeStart);
    h.fillingPanel->SetActive(false);
    return h;
}

FinalColliderScript* BuildFuelZone(hm::GameObject* level, const ZoneSpot& spot, const ZoneRig& rig) {
    hm::GameObject* obj = ZoneObject("FuelStationZone", level, spot, {0.1f, 0.5f, 0.9f, 0.6f});
    auto* zone = WireZone<FinalColliderScript>(obj, level, spot, rig);
    WireFuel(*zone, rig);
    return zone;
}

LevelNineScript* BuildStationThenRefinery(hm::GameObject* level, const ZoneSpot& station,
                                          const ZoneSpot& refinery, const ZoneRig& rig) {
    LastLevelScript* parking = BuildParkingZone(level, refinery, rig, false);
    hm::GameObject* obj = ZoneObject("FuelStationZone", level, station, {0.1f, 0.5f, 0.9f, 0.6f});
    auto* zone = WireZone<LevelNineScript>(obj, level, station, rig);
    WireFuel(*zone, rig);
    zone->NextCollider = &parking->gameObject();
    return zone;
}

LastLevelScript* BuildParkingZone(hm::GameObject* level, const ZoneSpot& spot, const ZoneRig& rig,
                                  bool shown) {
    hm::GameObject* obj = ZoneObject("ParkingZone", level, spot, {0.1f, 0.8f, 0.2f, 0.6f});
    auto* zone = WireZone<LastLevelScript>(obj, level, spot, rig);
    obj->SetActive(shown);
    return zone;
}

LevelFiveScript* BuildTrailerPickup(hm::GameObject* level, const ZoneSpot& spot, const ZoneRig& rig,
                                    hm::GameObject* nextZone) {
    hm::GameObject* obj = ZoneObject("TrailerPickupZone", level, spot, {0.9f, 0.7f, 0.1f, 0.6f});
    auto* zone = WireZone<LevelFiveScript>(obj, level, spot, rig);
    AddTrailers(*zone, level, spot);
    zone->NextCollider = nextZone;
    if (nextZone) {
        hm::GameObject* beacon = Mesh("NextZoneBeacon", level, hm::Primitive::Cylinder,
                                      nextZone->transform().localPosition + hm::Vec3{0, 6, 0},
                                      {0.6f, 12, 0.6f}, {0.1f, 0.9f, 0.3f, 0.5f});
        beacon->SetActive(false);
        zone->LastPoint = beacon;
    }
    return zone;
}

TutScript* BuildHitchGoal(hm::GameObject* level, const ZoneSpot& spot, const ZoneRig& rig) {
    hm::GameObject* obj = ZoneObject("HitchZone", level, spot, {0.9f, 0.7f, 0.1f, 0.6f});
    auto* zone = WireZone<TutScript>(obj, level, spot, rig);
    AddTrailers(*zone, level, spot);
    return zone;
}

hm::GameObject* BuildRouteMarker(hm::GameObject* parent, hm::Vec3 position, bool shown) {
    hm::GameObject* marker = hm::GameObject::Create("RouteMarker", parent);
    marker->transform().SetPosition(position);
    marker->AddComponent<changeNextDes>();
    marker->SetActive(shown);
    return marker;
}

TankerSensors AddTankerSensors(hm::GameObject* tanker) {
    // Triggers riding on the tanker: they add nothing to how it drives. The gate sensors reach
    // kGateSensorReach metres ahead of and behind the tanker, so a gate opens before the tanker
    // reaches it and shuts once its tail is through.
    auto sensor = [tanker](const char* name, const char* tag, hm::Vec3 at, hm::Vec3 size) {
        hm::GameObject* obj = hm::GameObject::Create(name, tanker);
        obj->SetTag(tag);
        obj->transform().localPosition = at;
        auto* box = obj->AddComponent<hm::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        return obj;
    };
    const float halfLength = kTankerLength / 2;
    const hm::Vec3 reach{1, 1, kGateSensorReach};
    TankerSensors s;
    s.gateOpener = sensor("GateOpener", "Open", {0, 1.5f, halfLength + kGateSensorReach / 2}, reach);
    s.gateCloser = sensor("GateCloser", "Close", {0, 1.5f, -halfLength - kGateSensorReach / 2}, reach);
    sensor("HoodSensor", "HOOD", {0, 0.4f, halfLength - 0.3f}, {1, 0.3f, 0.4f});
    sensor("RoofSensor", "TPS", {0, 3.2f, 0}, {1, 0.3f, 0.4f});
    return s;
}

GateOpenCloseScript* BuildGate(hm::GameObject* parent, hm::Vec3 position, float yawDegrees, float width,
                               hm::AudioSource* sound) {
    hm::GameObject* obj = hm::GameObject::Create("Gate", parent);
    obj->transform().localPosition = position;
    obj->transform().localRotation = hm::Quat::Euler(0, yawDegrees, 0);
    auto* gate = obj->AddComponent<GateOpenCloseScript>();
    // A thin trigger on the gate line: the tanker's front sensor reaches it well ahead of the tanker,
    // its tail sensor only once the tail is through.
    Trigger(obj, {width, 4, 1});
    const float half = width / 2;
    // The leaves are drawn only: a moving static body is not something the physics follows.
    auto leaf = [&](const char* name, float side) {
        hm::GameObject* l = hm::GameObject::Create(name, obj);
        l->transform().localPosition = {side * half / 2, 1.25f, 0};
        looks::ModelPart("Leaf", l, "gate leaf " + std::to_string(half), {{0, -1.25f, 0}},
                         hm::MakeMaterial("GateLeaf", {0.6f, 0.6f, 0.65f, 1}));
        auto* tween = l->AddComponent<hm::PositionTween>();
        tween->from = l->transform().localPosition;
        tween->to = l->transform().localPosition + hm::Vec3{side * half, 0, 0};
        tween->duration = 1.5f;
        return l;
    };
    gate->GateRight = leaf("GateRight", 1);
    for (float side : {-1.0f, 1.0f})
        looks::ModelPart("GatePost", obj, "gate post", {{side * (half + 0.4f), 0, 0}},
                         hm::MakeMaterial("GatePost", {0.85f, 0.7f, 0.1f, 1}));
    gate->GateLeft = leaf("GateLeft", -1);
    gate->doorOpenSound = hm::MakeClip("GateOpen", 1.5f);
    gate->s_audio = sound;
    return gate;
}

std::vector<TriggerScript*> BuildSwapTrigger(hm::GameObject* parent, const ZoneSpot& spot,
                                             const std::vector<TankerSensors>& sensors) {
    // One swap per tanker model, so the tanker that is driving has its sensors swapped whichever it is.
    std::vector<TriggerScript*> swaps;
    for (const TankerSensors& s : sensors) {
        hm::GameObject* obj = hm::GameObject::Create("SwapTrigger", parent);
        obj->transform().localPosition = spot.position;
        obj->transform().localRotation = hm::Quat::Euler(0, spot.yawDegrees, 0);
        Trigger(obj, spot.size);
        auto* swap = obj->AddComponent<TriggerScript>();
        swap->OpenCollider = s.gateOpener;
        swap->CloseCollider = s.gateCloser;
        swaps.push_back(swap);
    }
    return swaps;
}

PedistariansScript* BuildPedestrian(hm::GameObject* parent, hm::Vec3 position) {
    hm::GameObject* obj = hm::GameObject::Create("Pedestrian", parent);
    obj->transform().localPosition = position;
    static int variety = 0;  // each pedestrian dressed differently from the last
    looks::AddPerson(obj, variety++);
    auto* capsule = obj->AddComponent<hm::CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    obj->AddComponent<hm::Pedestrian>();
    return obj->AddComponent<PedistariansScript>();
}

CameraChangeScript* BuildCameraSwitch(hm::GameObject* parent, const ZoneSpot& spot, CameraView view,
                                      hm::ChaseCamera* camera) {
    hm::GameObject* obj = hm::GameObject::Create(
        view == CameraView::FirstPerson ? "HoodCameraVolume" : "TpsCameraVolume", parent);
    // The hood sensor rides low and the roof sensor high: each volume meets only its own.
    const bool hood = view == CameraView::FirstPerson;
    obj->transform().localPosition = spot.position + hm::Vec3{0, hood ? 0.0f : 2.6f, 0};
    obj->transform().localRotation = hm::Quat::Euler(0, spot.yawDegrees, 0);
    Trigger(obj, {spot.size.x, hood ? 1.0f : 1.4f, spot.size.z});
    auto* change = obj->AddComponent<CameraChangeScript>();
    change->vehicleCamera = camera;
    return change;
}
