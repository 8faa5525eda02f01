#pragma once
// Hides its own object a while after it was shown: the black overlay after a video unlock goes away
// by itself.
#include "platform/object.h"
#include "platform/reflect.h"

class HideAfter : public hm::Component {
  public:
    float seconds = 0.5f;  // real time, so a paused game still clears it
    void OnEnable() override;
    static void Reflect(hm::ClassBuilder<HideAfter>& c);

  private:
    hm::Task HideLater();
};
