#pragma once
// The switch the rewards and the repair offer apply to a tanker that may be unset.
#include "platform/object.h"
#include "platform/physics.h"

namespace service_switches {

// Kinematic holds the tanker still; releasing lets it drive again.
inline void SetKinematic(const hm::Ref<hm::GameObject>& player, bool kinematic) {
    if (!player) return;
    if (auto* body = player->GetComponent<hm::Rigidbody>()) body->SetKinematic(kinematic);
}

}  // namespace service_switches
