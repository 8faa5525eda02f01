#pragma once
// A camera that circles its target on its own, five degrees a second, always looking at it.
#include "platform/object.h"
#include "platform/reflect.h"

namespace hm {

class CameraRotationScript : public Component {
public:
    Ref<GameObject> Target;

    static constexpr float kDegreesPerSecond = 5;
    void Update() override;
    static void Reflect(ClassBuilder<CameraRotationScript>& c);
};

}  // namespace hm
