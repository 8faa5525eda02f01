/*
 * Each time the object is shown, a coroutine waits `seconds` and then switches the object off.
 */
#include "menus/hide_after.h"

void HideAfter::OnEnable() {
    StartCoroutine(HideLater());
}

hm::Task HideAfter::HideLater() {
    co_await hm::WaitForSecondsRealtime(seconds);
    gameObject().SetActive(false);
}

void HideAfter::Reflect(hm::ClassBuilder<HideAfter>& c) {
    c.field(HM_NAME(HideAfter, seconds));
}
HM_REGISTER_CLASS(HideAfter)
