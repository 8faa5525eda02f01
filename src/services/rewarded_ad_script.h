#pragma once
// The low-health repair offer of the gameplay scene: at health 0.2 or below the tanker is held still
// and a repair video is offered; declining it ends the level as failed.
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/task.h"

class RewardedAdScript : public hm::Component {
  public:
    static hm::Ref<RewardedAdScript> instance;
    bool once = false;
    hm::Ref<hm::GameObject> RewardedAdHealth;

    static constexpr float kOfferHealth = 0.2f;

    void Awake() override;
    void Update() override;
    void CloseButton();
    hm::Task GameOverDelay();
    static void Reflect(hm::ClassBuilder<RewardedAdScript>& c);
};
