// The driving controls of the HUD: control scheme, engine, lights, indicators and horn.
#include "gameplay/controller/general.h"
#include "gameplay/controller/oil_tankar_script.h"
#include "gameplay/controller/outside.h"
#include "gameplay/controller/show_if_set.h"
#include "platform/preference_store.h"
#include "platform/vehicle.h"
#include "platform/widgets.h"

using hm::PreferenceStore;

namespace {
// Gives nullptr both for an empty player and for one without a CarController, so callers need a
// single check.
hm::CarController* TankerController(const hm::Ref<hm::GameObject>& player) {
    return player ? player->GetComponent<hm::CarController>() : nullptr;
}

// The part comes as a member pointer, so lamps and indicators share one way to the tanker script,
// which is looked up afresh on each call.
void SetTankerPart(hm::Ref<hm::GameObject> OilTankarScript::*part, bool shown) {
    SetShown(OilTankarScript::Instance()->*part, shown);
}

// A light button's two looks and the tanker's lamps it switches.
void SwitchLights(const hm::Ref<hm::GameObject>& onLook, const hm::Ref<hm::GameObject>& offLook,
                  hm::Ref<hm::GameObject> OilTankarScript::*lamps, bool on) {
    SetShown(onLook, on);
    SetShown(offLook, !on);
    SetTankerPart(lamps, on);
}

// Stored schemes run from 1 to 3 and controller modes from 0 to 2: tilt is stored as 2 and passed
// on as 1. The selected looks follow when ApplyControlScheme next runs.
void ChooseScheme(int control) {
    PreferenceStore::SetInt("Control", control);
    hm::CarController::SetMobileController(control - 1);
}
}  // namespace

void General::ApplyControlScheme() {
    const int control = PreferenceStore::GetInt("Control");
    // A value outside 1 to 3 leaves the controller mode, the looks and the brake button as they
    // are.
    if (control < 1 || control > 3) return;
    hm::CarController::SetMobileController(control - 1);
    SetShown(ButtonsSelected, control == 1);
    SetShown(ButtonsUnSelected, control != 1);
    SetShown(TiltSelected, control == 2);
    SetShown(TiltUnSelected, control != 2);
    SetShown(SteeringSelected, control == 3);
    SetShown(SteeringUnSelected, control != 3);
    // Tilt steers with the phone, so its brake control stays where the player left it.
    if (control != 2 && BrakeButton && BrakeButtonPos)
        BrakeButton->transform().SetPosition(BrakeButtonPos->transform().position());
}

void General::ApplyIndicators() {
    // Right is tested first, so if both flags were ever set, right would win and left be cleared.
    // Both branches write all lamps and sprites, so nothing stays lit from the frame before.
    if (_RightIndicator) {
        SetTankerPart(&OilTankarScript::RightIndicator, true);
        SetShown(RightIndicatorSpriteOn, true);
        _LeftIndicator = false;
        SetTankerPart(&OilTankarScript::LeftIndicator, false);
        SetShown(LeftIndicatorSpriteOn, false);
    } else {
        SetTankerPart(&OilTankarScript::RightIndicator, false);
        SetShown(RightIndicatorSpriteOn, false);
        // Passing the flag itself covers two cases at once: left blinking, and both sides off.
        SetTankerPart(&OilTankarScript::LeftIndicator, _LeftIndicator);
        SetShown(LeftIndicatorSpriteOn, _LeftIndicator);
    }
}

void General::ApplyEngineStart() {
    const hm::CarController* car = TankerController(Player);
    if (!car) return;
    // A stopped engine can always be started again, except while its stop is starting a fill or the
    // fill runs: the stop button is single-use, the start button is not.
    const bool running = car->canControl && car->engineRunning;
    SetShown(EngineStart, !running && !stoppingEngine && !controller_outside::FuelFillRunning());
}

void General::ButtonsControl() {
    ChooseScheme(1);
}
void General::TiltControl() {
    ChooseScheme(2);
}
void General::SteerControl() {
    ChooseScheme(3);
}

void General::EngineStartButton() {
    if (hm::CarController* car = TankerController(Player)) {
        // ApplyEngineStart counts the engine as running only when both flags are true; with either
        // one missing it would bring the start button back on the next frame.
        car->canControl = true;
        car->engineRunning = true;
        car->StartEngine();
    }
    SetCanvasShown(driveCanvas, true);
    SetShown(EngineStart, false);
}

void General::EngineStopButton() {
    if (hm::CarController* car = TankerController(Player)) {
        car->canControl = false;
        car->engineRunning = false;
        car->KillEngine();
    }
    // Set before the sequence starts, so ApplyEngineStart keeps the start button hidden during the
    // 0.2 second wait, when the engine is off but no fill is running yet.
    stoppingEngine = true;
    StartCoroutine(EngineStopCo());
}

hm::Task General::EngineStopCo() {
    co_await hm::WaitForSeconds(0.2f);
    if (EngineStop) {
        EngineStop->SetActive(false);
        if (auto* widget = EngineStop->GetComponent<hm::SpriteWidget>()) {
            widget->SetEnabled(false);
            widget->colliderEnabled = false;
        }
    }
    // The fill is started before the flag is cleared, so FuelFillRunning can take over hiding the
    // start button without a gap. If no fill starts, the button returns on the next Update.
    controller_outside::StartFuelFillIfHeld();
    stoppingEngine = false;
}

void General::HeadlightOnButton() {
    SwitchLights(HeadlightSpriteOn, HeadlightSpriteOf, &OilTankarScript::HeadLights, true);
}
void General::HeadlightOfButton() {
    SwitchLights(HeadlightSpriteOn, HeadlightSpriteOf, &OilTankarScript::HeadLights, false);
}
void General::HazardOnButton() {
    SwitchLights(HazardSpriteOn, HazardSpriteOf, &OilTankarScript::HazardLights, true);
}
void General::HazaradOfButton() {
    SwitchLights(HazardSpriteOn, HazardSpriteOf, &OilTankarScript::HazardLights, false);
}

// Only the flags change here; ApplyIndicators carries them to the lamps and sprites on the next
// Update. Pressing right while left is on switches sides, and pressing right again turns both off.
void General::RightIndicatorOnOfButton() {
    _RightIndicator = !_RightIndicator;
    if (_LeftIndicator) _LeftIndicator = false;
}

void General::LeftIndicatorOnOfButton() {
    _LeftIndicator = !_LeftIndicator;
    if (_RightIndicator) _RightIndicator = false;
}

void General::HornOn() {
    hm::GameObject* horn = OilTankarScript::Instance()->Horn.get();
    // A tanker without a horn object, or a horn without an AudioSource, stays silent.
    if (!horn) return;
    if (auto* source = horn->GetComponent<hm::AudioSource>()) source->Play();
}
