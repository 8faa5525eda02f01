#pragma once
// The player's choice of driving view, cycled by the camera button (and the C key): chase, cab,
// high. It is saved under "CameraView" and applied to the scene's chase camera when a level starts,
// so the game opens in the view the player left it in.
#include "platform/reflect.h"
#include "platform/vehicle.h"

class CameraViewSwitch : public hm::Component {
  public:
    hm::Ref<hm::ChaseCamera> vehicleCamera;  // empty: the scene's chase camera

    static constexpr const char* kKey = "CameraView";
    void Start() override;
    // The next view: chase, then cab, then high, then chase again.
    void CycleCameraView();
    static void Reflect(hm::ClassBuilder<CameraViewSwitch>& c);

  private:
    hm::ChaseCamera* Camera();
};
