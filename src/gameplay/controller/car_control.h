#pragma once
// Feeds the input axes to the simple car mover on the same object, every physics step.
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/traffic.h"

class CarControl : public hm::Component {
  public:
    void Awake() override;
    void FixedUpdate() override;
    static void Reflect(hm::ClassBuilder<CarControl>& c);

  private:
    hm::Ref<hm::SimpleCarMover> m_Car;
};
