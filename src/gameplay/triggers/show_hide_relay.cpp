#include "gameplay/triggers/show_hide_relay.h"

using namespace hm;

void ShowHideRelay::OnEnable() {
    call_OnShow.Invoke();
}
void ShowHideRelay::OnDisable() {
    call_OnHide.Invoke();
}

void ShowHideRelay::Reflect(ClassBuilder<ShowHideRelay>& c) {
    // The lists are wired in the scene; scripts can read how many actions each holds.
    c.property("call_OnShow", [](ShowHideRelay& r) {
         return static_cast<int>(r.call_OnShow.size());
     }).property("call_OnHide", [](ShowHideRelay& r) { return static_cast<int>(r.call_OnHide.size()); });
}
HM_REGISTER_CLASS(ShowHideRelay)
