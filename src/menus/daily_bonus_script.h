#pragma once
// The 30-day bonus calendar: once a day has passed since the last calendar step, the panel slides in
// with the due day marked and only that tile pressable; a claim adds the day's amount to "Currency".
#include <array>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/widgets.h"

class BB_DailyBonusScript : public hm::Component {
  public:
    static constexpr int kDays = 30;
    static const std::array<int, kDays> kRewards;

    // The panel's sprite; its position tween slides it in (forward) and out (reverse).
    hm::Ref<hm::SpriteWidget> dailyBonusPanel;
    // day1 ... day30: each tile has a rotation tween (forward marks it due) and a touch collider.
    std::array<hm::Ref<hm::SpriteWidget>, kDays> days;

    void Update() override;
    void dayCheck();
    template <int Day>
    void DailyBonus() {
        Claim(Day);
    }
    void CloseThisPanel();

    static void Reflect(hm::ClassBuilder<BB_DailyBonusScript>& c);

  private:
    void Claim(int day);
    void SlidePanel(bool in);
    // Marks `day` as due and switches off the colliders of every other tile.
    void OfferOnly(int day);
};
