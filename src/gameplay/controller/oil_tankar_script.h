#pragma once
// The behaviour on each gameplay tanker: saved paint, the damage all tankers share, the light,
// indicator and horn parts the HUD switches, and the chase camera's distance.
#include <vector>

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/render.h"
#include "platform/task.h"

class OilTankarScript : public hm::Component {
  public:
    // The active tanker's behaviour; a missing one is created on a new object "OilTankarScript".
    static OilTankarScript* Instance();

    static float health;  // 1 = intact; shared by all tankers and carried across scenes
    hm::Ref<hm::GameObject> body;
    std::vector<hm::MaterialRef> colors;  // paint materials, index = paint number
    int carIndex = 0;
    hm::Ref<hm::GameObject> HeadLights;
    hm::Ref<hm::GameObject> HazardLights;
    hm::Ref<hm::GameObject> RightIndicator;
    hm::Ref<hm::GameObject> LeftIndicator;
    hm::Ref<hm::GameObject> Horn;
    hm::Ref<hm::GameObject> OilTanker;  // the tank: while it is shown the chase camera pulls back

    hm::Task PrepareCar();
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const hm::Collision& collision) override;
    static void Reflect(hm::ClassBuilder<OilTankarScript>& c);

  private:
    void ReduceHealth();
    static hm::Ref<OilTankarScript> instance;
    bool isChecked = false;
};

// Puts the stored paint on a tanker body: colors[stored paint] when the key is present and in range.
void ApplySavedPaint(int carIndex, hm::GameObject* body, const std::vector<hm::MaterialRef>& colors);
