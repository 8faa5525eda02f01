#pragma once
// A rig that follows a player object at the offset it had at the start and turns with the
// horizontal input axis.
#include "platform/object.h"
#include "platform/reflect.h"

class camrotation : public hm::Component {
  public:
    hm::Ref<hm::GameObject> player;

    void Start() override;
    void LateUpdate() override;
    static void Reflect(hm::ClassBuilder<camrotation>& c);

  private:
    hm::Vec3 offset{};
    float rotateSpeed = 3;  // kept for the scene; the turn follows the axis value directly
};
