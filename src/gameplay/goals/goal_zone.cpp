#include "gameplay/goals/goal_zone.h"

#include "gameplay/controller/general.h"
#include "gameplay/controller/show_if_set.h"
#include "platform/time.h"
#include "platform/vehicle.h"

bool GoalZone::IsTanker(const hm::Collider& other) const {
    return other.gameObject().CompareTag("Player") && hm::CarController::IsOn(Player.get());
}

void GoalZone::OnTriggerEnter(hm::Collider& other) {
    OnTriggerStay(other);
}

void GoalZone::OnTriggerStay(hm::Collider& other) {
    // Under the tutorial and the objective panel the level has not begun: no zone takes the tanker,
    // so none can be won before the objective's continue.
    if (IsTanker(other) && General::Instance()->Timer) Attach();
}

void GoalZone::OnTriggerExit(hm::Collider& other) {
    if (IsTanker(other)) Detach();
}

void GoalZone::TakeSceneTanker() {
    hm::CarController* car = hm::CarController::FindInScene();
    Player = car ? &car->gameObject() : nullptr;
}

void GoalZone::FreezeTanker(bool frozen) {
    if (!Player) return;
    // The repair offer holds the tanker still until the player answers it: no zone lets it go.
    if (!frozen && General::once2) return;
    if (auto* body = Player->GetComponent<hm::Rigidbody>()) body->SetKinematic(frozen);
}

void GoalZone::ShowChildren(bool shown) {
    std::vector<hm::GameObject*> children = gameObject().children();
    for (hm::GameObject* child : children)
        if (child->IsAlive()) child->SetActive(shown);
}

void GoalZone::HoldTanker() {
    General* general = General::Instance();
    SetCanvasEnabled(general->driveCanvas, false);
    FreezeTanker(true);
    SetShown(general->Minimap, false);
    SetShown(DriveCamera, false);
    SetShown(OtherCamera, true);
}

void GoalZone::ReleaseTanker() {
    GiveHudBack();
    FreezeTanker(false);
    SetShown(DriveCamera, true);
    SetShown(OtherCamera, false);
}

void GoalZone::GiveHudBack() {
    General* general = General::Instance();
    // A panel that has taken the driving controls and the minimap gives them back itself.
    if (general->PanelHoldsTheHud()) return;
    SetCanvasEnabled(general->driveCanvas, true);
    SetShown(general->Minimap, true);
}

void GoalZone::WindDownParking() {
    ParkingTimer -= hm::Time::deltaTime();
    if (ParkingBar) ParkingBar->SetFill(ParkingTimer / kWindDownSeconds);
    if (ParkingTimer <= 0) {
        ParkingTimer = 0;
        SetShown(ParkingSprite, false);
    }
}
