#pragma once
// Runs the scene's actions when its object is shown and when it is hidden.
#include "platform/reflect.h"

class ShowHideRelay : public hm::Component {
  public:
    hm::ActionList call_OnShow;
    hm::ActionList call_OnHide;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(hm::ClassBuilder<ShowHideRelay>& c);
};
