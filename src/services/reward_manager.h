#pragma once
// Every watch-a-video button goes through the reward manager: it requests a rewarded video, counts
// down on its waiting panel, then shows the video or, when none is ready, its not-available panel.
// One instance lives for the whole run.
#include <functional>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/task.h"
#include "platform/ui.h"

class Reward_Manager : public hm::Component {
  public:
    hm::Ref<hm::GameObject> waitpanel;
    hm::Ref<hm::GameObject> ads_not_availabale_panel;
    float delay = 3;
    hm::Ref<hm::Text> waitText;
    float timepassed = 0;
    std::function<void()> rewardToGive;
    std::function<void()> onNotAvailable;
    static hm::Ref<Reward_Manager> instance;
    // A shade over the whole screen, under the waiting and not-available panels while either shows:
    // the panel that asked for the video (larger than these) stays behind it, out of reach.
    hm::Ref<hm::GameObject> backdrop;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // Requests a video for `_Reward`; the earlier not-available handler is kept.
    void show_rewarded(std::function<void()> _Reward);
    // Same, and `onCancel` runs when the request ends without a video.
    void show_rewarded(std::function<void()> _Reward1, std::function<void()> onCancel);
    hm::Task Delay(float wait);
    hm::Task wait_to_disbale();

    static void Reflect(hm::ClassBuilder<Reward_Manager>& c);

  private:
    void StartRequest(std::function<void()> reward);
    void Decide();
};
