#include "gameplay/triggers/change_next_des.h"

#include "platform/minimap.h"

using namespace hm;

void changeNextDes::OnEnable() {
    // Both modes' route components follow the marker: the one the level shows leads here, whether
    // it is already showing or starts later.
    for (RouteGuide* route : FindObjectsOfType<RouteGuide>(true)) route->SetDestination(&gameObject());
}

void changeNextDes::Reflect(ClassBuilder<changeNextDes>&) {}
HM_REGISTER_CLASS(changeNextDes)
