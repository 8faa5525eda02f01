/*
 * Runs the fuel goal frame by frame: the attach flag set by the trigger events decides between
 * holding and releasing the tanker, and the fill flag decides whether the fill advances. Parking
 * only brings up the filling panel; the fill waits until something raises the flag. Zones of one
 * class share that flag, so the first to finish its three seconds lowers it for all of them.
 */
#include "gameplay/goals/fuel_zone.h"

#include <algorithm>

#include "gameplay/controller/general.h"
#include "gameplay/controller/show_if_set.h"
#include "platform/preference_store.h"
#include "platform/time.h"

namespace {
bool Contains(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}
void SetGauge(float& value, const hm::Ref<hm::Image>& bar, float to) {
    value = to;
    if (bar) bar->SetFill(to);
}
}  // namespace

void FuelZone::Start() {
    TakeSceneTanker();
    _isAttached = false;
    if (rules().resetsTrailerTimer) RemainingFuelInTarilerTimr = 2.5f;
    FillingFlag() = false;
    counter = 0;
    _once = false;
    StartCoroutine(Fuel());
    // Uses the quantities as the scene set them; Fuel puts in the level's values a frame later.
    RemainingFuelInTrailer = FuelQuantityInTrailer - FuelToDeliverQuantity;
    SettingMethodOnFill();
}

void FuelZone::SettingMethodOnFill() {
    if (!Contains(rules().fillButtonLevels, hm::PreferenceStore::GetInt("LeveL"))) return;
    const hm::Ref<hm::GameObject>& button = General::Instance()->FillNowButton;
    hm::Button* click = button ? button->GetComponent<hm::Button>() : nullptr;
    if (!click) return;
    // The button may outlive the zone, so the listener tests a Ref instead of holding a bare
    // pointer.
    hm::Ref<FuelZone> zone(this);
    click->onClick.AddListener([zone] {
        if (zone) zone->TaskOnClick();
    });
}

hm::Task FuelZone::Fuel() {
    co_await hm::NextFrame{};
    const int level = hm::PreferenceStore::GetInt("LeveL");
    // A level in neither list keeps the quantities it already has.
    if (Contains(rules().fullTrailerLevels, level)) {
        SetGauge(FuelQuantityInTrailer, FuelQuantityInTrailerBar, 1.0f);
        SetGauge(FuelToDeliverQuantity, FuelToDeliverBar, 0.5f);
    } else if (Contains(rules().halfTrailerLevels, level)) {
        SetGauge(FuelQuantityInTrailer, FuelQuantityInTrailerBar, 0.5f);
        SetGauge(FuelToDeliverQuantity, FuelToDeliverBar, 0.5f);
    }
}

void FuelZone::Update() {
    // Held and released exclude each other within a frame; the fill runs whether or not the tanker
    // is held.
    const bool held = _isAttached;
    if (held) HeldStep();
    if (FillingFlag()) FillStep();
    if (!held) ReleaseStep();
}

void FuelZone::HeldStep() {
    if (rules().showsPanelBeforeHidingChildren) {
        SetShown(ParkingSprite, true);
        ShowChildren(false);
    } else {
        ShowChildren(false);
        SetShown(ParkingSprite, true);
    }
    HoldTanker();
    // The timer is not capped while the tanker is held: after 6 seconds inside, the wind-down
    // needs 6 seconds to reach 0.
    ParkingTimer += hm::Time::deltaTime();
    if (ParkingBar) ParkingBar->SetFill(ParkingTimer / kParkingSeconds);
    if (ParkingTimer >= kParkingSeconds) {
        // The panel is shown again at the top of each held step, so it must be hidden again on
        // each one after the two seconds.
        SetShown(ParkingSprite, false);
        SetShown(FillingSprite, true);
    }
}

void FuelZone::FillStep() {
    const float dt = hm::Time::deltaTime();
    FillingTimer += dt;
    counter += speed * dt;
    if (FillingBar) FillingBar->SetFill(FillingTimer / kFillSeconds);
    SetLabel(FillingBarCounter, hm::FormatF0(counter));
    StartCoroutine(Fuel());
    StepRemainingGauge();
    if (FillingTimer >= kFillSeconds) {
        // The counter climbs by speed per second, independently of the bar, so the end sets it to
        // exactly 100.
        counter = 100;
        SetLabel(FillingBarCounter, "100");
        // Lowered before FillEnded, so the next frame does not step the fill or end it again.
        FillingFlag() = false;
        FillEnded();
    }
}

bool FuelZone::StepRemainingGauge() {
    RemainingFuelInTrailer = FuelQuantityInTrailer - FuelToDeliverQuantity;
    if (!RemainingFuelInTrailerBar) return true;
    // The bar keeps its fill within 0..1, so it arrives at the value as the bar can show it.
    const float target = std::clamp(RemainingFuelInTrailer, 0.0f, 1.0f);
    if (RemainingFuelInTrailerBar->fill() > target) {
        // The step is per frame, not per second: falling from 1.0 to 0.5 takes about 167 frames. A
        // last step that lands below the target is corrected by the next call.
        RemainingFuelInTrailerBar->SetFill(RemainingFuelInTrailerBar->fill() - kGaugeStepPerFrame);
        return false;
    }
    RemainingFuelInTrailerBar->SetFill(RemainingFuelInTrailer);
    return true;
}

void FuelZone::ReleaseStep() {
    // Children come back before the wind-down, so a parking panel among them is hidden again once
    // the timer is at 0.
    ShowChildren(true);
    ReleaseTanker();
    WindDownParking();
}
