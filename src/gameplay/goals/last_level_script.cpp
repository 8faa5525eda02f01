#include "gameplay/goals/last_level_script.h"

#include "gameplay/controller/general.h"
#include "gameplay/controller/show_if_set.h"

void LastLevelScript::Detach() {
    GiveHudBack();
    FreezeTanker(false);
    _isAttached = false;
}

void LastLevelScript::EndStep() {
    SetShown(ParkingSprite, false);
    General::Instance()->_GameComplete = true;
}

void LastLevelScript::Reflect(hm::ClassBuilder<LastLevelScript>& c) {
    c.field("Player", &LastLevelScript::Player)
        .field("ParkingTimer", &LastLevelScript::ParkingTimer)
        .field("ParkingSprite", &LastLevelScript::ParkingSprite)
        .field("ParkingBar", &LastLevelScript::ParkingBar)
        .field("DriveCamera", &LastLevelScript::DriveCamera)
        .field("OtherCamera", &LastLevelScript::OtherCamera)
        .field("_isAttached", &LastLevelScript::_isAttached);
}
HM_REGISTER_CLASS(LastLevelScript)
