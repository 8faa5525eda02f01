#pragma once
// Chooses the graphics quality from the device's memory when its scene starts; three buttons can
// choose it by hand.
#include "platform/object.h"
#include "platform/reflect.h"

class QualityCheckScript : public hm::Component {
  public:
    void Start() override;
    void LowGraphics();
    void MediumGraphics();
    void HighGraphics();
    static void Reflect(hm::ClassBuilder<QualityCheckScript>& c);
};
