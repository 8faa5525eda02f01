#pragma once
// Small switches the rewards and the repair offer apply to scene objects that may be unset.
#include "platform/object.h"
#include "platform/physics.h"

namespace service_switches {

inline void Show(const hm::Ref<hm::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Kinematic holds the tanker still; releasing lets it drive again.
inline void SetKinematic(const hm::Ref<hm::GameObject>& player, bool kinematic) {
    if (!player) return;
    if (auto* body = player->GetComponent<hm::Rigidbody>()) body->SetKinematic(kinematic);
}

}  // namespace service_switches
