#pragma once
// What every goal zone shares: a trigger volume that holds the tanker ("Player"-tagged colliders of
// the object carrying the car controller) while it stays inside, freezes it, swaps the driving HUD,
// minimap and camera for the zone's fixed camera, and fills a parking bar; leaving lets the tanker go
// and winds the bar down.
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"

class GoalZone : public hm::Component {
  public:
    hm::Ref<hm::GameObject> Player;
    float ParkingTimer = 0;
    hm::Ref<hm::GameObject> ParkingSprite;
    hm::Ref<hm::Image> ParkingBar;
    hm::Ref<hm::GameObject> DriveCamera;
    hm::Ref<hm::GameObject> OtherCamera;

    // The tanker is inside the zone (the attach test has seen it since it last left).
    bool HoldsTanker() const { return _isAttached; }

    // The attach test runs in every physics step in which the tanker is inside, the entering one too.
    void OnTriggerEnter(hm::Collider& other) override;
    void OnTriggerStay(hm::Collider& other) override;
    void OnTriggerExit(hm::Collider& other) override;

  protected:
    bool _isAttached = false;

    // The parking bar winds down over five seconds from full.
    static constexpr float kWindDownSeconds = 5;

    virtual void Attach() { _isAttached = true; }
    virtual void Detach() { _isAttached = false; }

    // A "Player"-tagged collider while `Player` still carries its car controller.
    bool IsTanker(const hm::Collider& other) const;
    void TakeSceneTanker();
    // Frozen, or free again unless the repair offer holds it.
    void FreezeTanker(bool frozen);
    void ShowChildren(bool shown);
    // Driving HUD off, tanker frozen, minimap off, fixed camera instead of the driving camera.
    void HoldTanker();
    // The opposite of HoldTanker.
    void ReleaseTanker();
    // The driving HUD and minimap back, as the tanker leaves; not while a panel holds them.
    void GiveHudBack();
    // Outside: the parking timer falls at one per second to 0, where the parking panel hides.
    void WindDownParking();
};
