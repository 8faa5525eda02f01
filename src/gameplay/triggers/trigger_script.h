#pragma once
// A one-shot swap trigger: once the tanker has passed it, the collider that opened a gate closes it
// and the one that closed it opens it. The trigger removes itself five seconds later.
#include "platform/physics.h"
#include "platform/reflect.h"

class TriggerScript : public hm::Component {
  public:
    hm::Ref<hm::GameObject> OpenCollider;
    hm::Ref<hm::GameObject> CloseCollider;

    static constexpr float kLifeAfterPassing = 5;
    void OnTriggerEnter(hm::Collider& other) override;
    static void Reflect(hm::ClassBuilder<TriggerScript>& c);
};
