#pragma once
// A camera that circles its target on its own, five degrees a second, always looking at it.
#include "platform/object.h"
#include "platform/reflect.h"

class CameraRotationScript : public hm::Component {
  public:
    hm::Ref<hm::GameObject> Target;

    static constexpr float kDegreesPerSecond = 5;
    void Update() override;
    static void Reflect(hm::ClassBuilder<CameraRotationScript>& c);
};
