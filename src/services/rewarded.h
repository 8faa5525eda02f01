#pragma once
// The rewards a rewarded video pays, run on the frame loop once the player has earned them.
// One instance lives for the whole run.
#include "platform/object.h"
#include "platform/reflect.h"

class rewarded : public hm::Component {
  public:
    static hm::Ref<rewarded> Instance;

    void Start() override;

    void adcash();
    void double_reward();
    void ad_damage();
    void rewarded_main();
    void rewarded_Insufficent();
    void UnlockNextLevel();

    static void Reflect(hm::ClassBuilder<rewarded>& c);
};

// Reward callbacks for the reward manager: each runs the named reward of the live `rewarded`, and
// nothing when there is none by the time the video has been earned.
namespace rewards {
void adcash();
void double_reward();
void ad_damage();
void rewarded_main();
void rewarded_Insufficent();
void UnlockNextLevel();
}  // namespace rewards
