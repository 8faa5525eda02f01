/*
 * Ends the level from EndStep by hiding the parking panel and setting the completion flag on
 * General. Leaving the zone gives the HUD back and frees the tanker at once.
 */
#include "gameplay/goals/last_level_script.h"

#include "gameplay/controller/general.h"
#include "gameplay/controller/show_if_set.h"

void LastLevelScript::Detach() {
    GiveHudBack();
    // The tanker stays frozen here if the repair offer is still holding it.
    FreezeTanker(false);
    _isAttached = false;
}

void LastLevelScript::EndStep() {
    SetShown(ParkingSprite, false);
    General::Instance()->_GameComplete = true;
}

void LastLevelScript::Reflect(hm::ClassBuilder<LastLevelScript>& c) {
    c.field(HM_NAME(LastLevelScript, Player))
        .field(HM_NAME(LastLevelScript, ParkingTimer))
        .field(HM_NAME(LastLevelScript, ParkingSprite))
        .field(HM_NAME(LastLevelScript, ParkingBar))
        .field(HM_NAME(LastLevelScript, DriveCamera))
        .field(HM_NAME(LastLevelScript, OtherCamera))
        .field(HM_NAME(LastLevelScript, _isAttached));
}
HM_REGISTER_CLASS(LastLevelScript)
