/*
 * A "Player"-tagged arrival raises the shared game-over flag and destroys this object; other
 * arrivals change nothing.
 */
#include "gameplay/triggers/pedistarians_script.h"

#include "gameplay/controller/general.h"

void PedistariansScript::OnTriggerEnter(hm::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    General::Instance()->_GameOver = true;
    hm::Destroy(&gameObject());
}

void PedistariansScript::Reflect(hm::ClassBuilder<PedistariansScript>&) {}
HM_REGISTER_CLASS(PedistariansScript)
