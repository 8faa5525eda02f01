#pragma once
// A pedestrian: touching it with the tanker fails the level, and the pedestrian is gone at the end
// of that frame.
#include "platform/physics.h"
#include "platform/reflect.h"

class PedistariansScript : public hm::Component {
  public:
    void OnTriggerEnter(hm::Collider& other) override;
    static void Reflect(hm::ClassBuilder<PedistariansScript>& c);
};
