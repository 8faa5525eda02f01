#pragma once
// A one-shot swap trigger: once the tanker has passed it, the collider that opened a gate closes it
// and the one that closed it opens it. The trigger removes itself five seconds later.
#include "platform/physics.h"
#include "platform/reflect.h"

namespace hm {

class TriggerScript : public Component {
public:
    Ref<GameObject> OpenCollider;
    Ref<GameObject> CloseCollider;

    static constexpr float kLifeAfterPassing = 5;
    void OnTriggerEnter(Collider& other) override;
    static void Reflect(ClassBuilder<TriggerScript>& c);
};

}  // namespace hm
