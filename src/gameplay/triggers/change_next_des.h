#pragma once
// A route marker: each time it is shown, the minimap's route is pointed at it.
#include "platform/reflect.h"

class changeNextDes : public hm::Component {
  public:
    void OnEnable() override;
    static void Reflect(hm::ClassBuilder<changeNextDes>& c);
};
