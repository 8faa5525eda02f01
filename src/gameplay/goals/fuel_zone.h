#pragma once
// The goal zone at a fuel station or delivery point: once the tanker is held and the parking bar has
// filled over two seconds, the filling panel is shown; a fill (Fill Now) runs a three-second filling
// bar with a percentage counter while the trailer's gauges move to the level's values.
#include <vector>

#include "gameplay/goals/goal_zone.h"
#include "platform/reflect.h"
#include "platform/task.h"

class FuelZone : public GoalZone {
  public:
    float FillingTimer = 0;
    hm::Ref<hm::GameObject> FillingSprite;
    hm::Ref<hm::Image> FillingBar;
    hm::Ref<hm::Text> FillingBarCounter;
    hm::Ref<hm::Image> FuelQuantityInTrailerBar;
    float FuelQuantityInTrailer = 0;
    hm::Ref<hm::Image> FuelToDeliverBar;
    float FuelToDeliverQuantity = 0;
    hm::Ref<hm::Image> RemainingFuelInTrailerBar;
    float RemainingFuelInTrailer = 0;
    float RemainingFuelInTarilerTimr = 2.5f;
    float counter = 0;
    float speed = 0;

    static constexpr float kParkingSeconds = 2;
    static constexpr float kFillSeconds = 3;
    static constexpr float kGaugeStepPerFrame = 0.003f;

    // Wires the Fill Now button to TaskOnClick in the levels that fill here.
    void SettingMethodOnFill();
    void TaskOnClick() { FillingFlag() = true; }
    void FillNowButton() { FillingFlag() = true; }
    // One frame later: the level's fuel gauges.
    hm::Task Fuel();

    void Start() override;
    void Update() override;

  protected:
    bool _once = false;

    // What tells the two kinds of fuel zone apart.
    struct Rules {
        std::vector<int> fillButtonLevels;
        std::vector<int> fullTrailerLevels;   // 1.0 in the trailer, 0.5 to deliver
        std::vector<int> halfTrailerLevels;   // 0.5 in the trailer, 0.5 to deliver
        bool resetsTrailerTimer;              // scene start sets RemainingFuelInTarilerTimr
        bool showsPanelBeforeHidingChildren;  // else a panel among the children stays shown
    };
    virtual const Rules& rules() const = 0;
    // The class's own fill flag: one for all zones of that class.
    virtual bool& FillingFlag() = 0;
    // The fill has run its three seconds.
    virtual void FillEnded() = 0;

    // Lowers the remaining-fuel gauge by one step towards RemainingFuelInTrailer, or sets it there
    // once it is not above; true when it has arrived.
    bool StepRemainingGauge();

    template <class T>
    static void ReflectFuelFields(hm::ClassBuilder<T>& c);

  private:
    void HeldStep();
    void FillStep();
    void ReleaseStep();
};

template <class T>
void FuelZone::ReflectFuelFields(hm::ClassBuilder<T>& c) {
    c.field(HM_NAME(T, Player))
        .field(HM_NAME(T, ParkingTimer))
        .field(HM_NAME(T, ParkingSprite))
        .field(HM_NAME(T, ParkingBar))
        .field(HM_NAME(T, FillingTimer))
        .field(HM_NAME(T, FillingSprite))
        .field(HM_NAME(T, FillingBar))
        .field(HM_NAME(T, FillingBarCounter))
        .field(HM_NAME(T, FuelQuantityInTrailerBar))
        .field(HM_NAME(T, FuelQuantityInTrailer))
        .field(HM_NAME(T, FuelToDeliverBar))
        .field(HM_NAME(T, FuelToDeliverQuantity))
        .field(HM_NAME(T, RemainingFuelInTrailerBar))
        .field(HM_NAME(T, RemainingFuelInTrailer))
        .field(HM_NAME(T, RemainingFuelInTarilerTimr))
        .field(HM_NAME(T, _once))
        .field(HM_NAME(T, DriveCamera))
        .field(HM_NAME(T, OtherCamera))
        .field(HM_NAME(T, _isAttached))
        .field(HM_NAME(T, counter))
        .field(HM_NAME(T, speed))
        .op(HM_NAME(T, SettingMethodOnFill))
        .op(HM_NAME(T, TaskOnClick))
        .op(HM_NAME(T, FillNowButton))
        .op(HM_NAME(T, Fuel))
        .op(HM_NAME(T, GameCompleteDelay));
}
