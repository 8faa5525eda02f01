#pragma once
// Runs the scene's actions when its object is shown and when it is hidden.
#include "platform/reflect.h"

namespace hm {

class ShowHideRelay : public Component {
public:
    ActionList call_OnShow;
    ActionList call_OnHide;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(ClassBuilder<ShowHideRelay>& c);
};

}  // namespace hm
