#pragma once
// A camera-switch volume: a "HOOD"-tagged arrival puts the driving camera in first-person view,
// a "TPS"-tagged one back in third-person view.
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/vehicle.h"

class CameraChangeScript : public hm::Component {
  public:
    hm::Ref<hm::ChaseCamera> vehicleCamera;

    static constexpr int kThirdPerson = 0;
    static constexpr int kFirstPerson = 1;
    void OnTriggerEnter(hm::Collider& other) override;
    static void Reflect(hm::ClassBuilder<CameraChangeScript>& c);
};
