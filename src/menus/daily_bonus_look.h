#pragma once
// How the daily-bonus calendar reads at a glance: the day that can be claimed glows gold and
// pulses, the days already claimed in this round are green with a tick, the others wait in slate;
// the bonus balance shows under the title, and the menu behind dims while the panel is in.
#include "menus/daily_bonus_script.h"
#include "platform/ui.h"

class DailyBonusLook : public hm::Component {
  public:
    hm::Ref<BB_DailyBonusScript> calendar;
    hm::Ref<hm::Text> balanceLabel;
    hm::Ref<hm::Image> backdrop;  // full-screen, behind the panel

    enum class DayState { Waiting, Claimable, Claimed };
    // Day n (1-30), with the next day to offer `bonusDay` and the tile marked as due (0: none).
    // Claimed are the days before the due one: after a missed day the round starts again at 1.
    static DayState StateOf(int day, int bonusDay, int markedDay);
    void Update() override;
    static void Reflect(hm::ClassBuilder<DailyBonusLook>& c);
};
