/*
 * Runs the parking goal only once a hitched trailer is known, searching again each frame until
 * then.
 */
#include "gameplay/goals/tut_script.h"

#include "gameplay/controller/general.h"

void TutScript::Start() {
    TakeSceneTanker();
    if (!FindHitchedTrailer()) return;
    Invoke("TrailerOf", 0);
}

void TutScript::Update() {
    if (!FindHitchedTrailer()) return;
    ParkingZone::Update();
}

void TutScript::Attach() {
    FreezeTanker(true);
    _isAttached = true;
}

void TutScript::EndStep() {
    HitchTrailer();
    General* general = General::Instance();
    general->_GameComplete = true;
    // This zone stays active after its end step, which therefore repeats each frame while the bar
    // is full; the flag keeps the sound to one play.
    if (!AlreadPlayed) {
        if (general->audioSource) general->audioSource->PlayOneShot(general->Complete);
        AlreadPlayed = true;
    }
}

void TutScript::Reflect(hm::ClassBuilder<TutScript>& c) {
    ReflectTrailerFields(c);
    c.field(HM_NAME(TutScript, AlreadPlayed));
}
HM_REGISTER_CLASS(TutScript)
