#pragma once
// The seconds left beside the level's time bar, and the warning of the last seconds: the bar pulses
// red and a tick sounds once a second.
#include <string>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/ui.h"

class TimeLeft : public hm::Component {
  public:
    hm::Ref<hm::Text> secondsLabel;  // "2:05"
    hm::Ref<hm::Image> timerBar;     // the bar General fills; pulsed in the warning
    hm::Ref<hm::AudioSource> tickSource;
    hm::ClipRef tick;
    float warningSeconds = 15;

    void Update() override;
    // Seconds left on a timer at `fill` (1 full), counted down once a frame at `framesPerSecond`.
    static float SecondsLeft(float fill, float framesPerSecond);
    // "2:05"; whole seconds, rounded up so that "0:00" shows only when the time is up.
    static std::string Clock(float seconds);
    bool warning() const { return warning_; }
    static void Reflect(hm::ClassBuilder<TimeLeft>& c);

  private:
    hm::Color barColor_{};
    bool colorKept_ = false;
    bool warning_ = false;
    int lastTick_ = -1;
};
