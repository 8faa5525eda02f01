#pragma once
// The line on the LEVEL FAILED panel that says why: the time ran out, the tanker was wrecked (the
// repair was declined), or a pedestrian was hit. Read when the panel shows.
#include <string>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/ui.h"

class FailReason : public hm::Component {
  public:
    hm::Ref<hm::Text> reasonLabel;

    // What ended the attempt, from the state the failure left behind.
    static std::string Why(float timerLeft, float health);
    void OnEnable() override { Update(); }
    void Update() override;
    static void Reflect(hm::ClassBuilder<FailReason>& c);
};
