#pragma once
// A rig that follows a player object at the offset it had at the start and turns with the
// horizontal input axis.
#include "platform/object.h"
#include "platform/reflect.h"

namespace hm {

class camrotation : public Component {
public:
    Ref<GameObject> player;

    void Start() override;
    void LateUpdate() override;
    static void Reflect(ClassBuilder<camrotation>& c);

private:
    Vec3 offset{};
    float rotateSpeed = 3;  // kept for the scene; the turn follows the axis value directly
};

}  // namespace hm
