#pragma once
// A dummy wheel that copies the world rotation of a real one every frame.
#include "platform/object.h"
#include "platform/reflect.h"

class TireRotationScript : public hm::Component {
  public:
    hm::Ref<hm::GameObject> ReferenceTire;
    void Update() override;
    static void Reflect(hm::ClassBuilder<TireRotationScript>& c);
};
