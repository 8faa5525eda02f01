#pragma once
// A route marker: each time it is shown, the minimap's route is pointed at it.
#include "platform/reflect.h"

namespace hm {

class changeNextDes : public Component {
public:
    void OnEnable() override;
    static void Reflect(ClassBuilder<changeNextDes>& c);
};

}  // namespace hm
