// The rest of the game is reached by class and member name through the class registry, so the
// gameplay spine builds and runs whether or not the menus, goal zones and services are in the build.
#include "gameplay/spine/outside.h"

#include "gameplay/goals/final_collider_script.h"
#include "gameplay/spine/general.h"
#include "menus/share.h"
#include "platform/reflect.h"

namespace {
const hm::FieldInfo* StaticField(std::string_view cls, std::string_view field) {
    const hm::ClassInfo* info = hm::ClassRegistry::Get().Find(cls);
    const hm::FieldInfo* f = info ? info->FindField(field) : nullptr;
    return f && f->isStatic ? f : nullptr;
}

hm::Component* LiveInstance(std::string_view cls) {
    const hm::ClassInfo* info = hm::ClassRegistry::Get().Find(cls);
    return info ? hm::FindComponentWhere(info->isA, true) : nullptr;
}

void CallIfPresent(std::string_view cls, std::string_view op) {
    if (hm::Component* c = LiveInstance(cls)) hm::CallOperation(*c, op);
}
}  // namespace

namespace spine_outside {

int ChosenMode() {
    const hm::FieldInfo* f = StaticField("ModeSelection", "ModeSelected");
    if (!f) return 1;
    const hm::Value v = f->get(nullptr);
    const int* mode = std::get_if<int>(&v);
    return mode ? *mode : 1;
}

void SetSceneToLoad(int buildIndex) {
    if (const hm::FieldInfo* f = StaticField("MainMenuScript", "levelToLoad"); f && f->set) f->set(nullptr, buildIndex);
}

// Only a zone that holds the tanker may start filling: stopping the engine elsewhere must not
// deliver the fuel.
void StartFuelFillIfHeld() {
    if (FinalColliderScript::AnyHoldsTanker()) FinalColliderScript::_isFilling = true;
}
void ShowTutorialCompleteScreen() {}
void ShowInterstitial() { CallIfPresent("AdsManagerWrapper", "ShowInterstitial"); }
void HideBanner() { CallIfPresent("AdsManagerWrapper", "HideBanner"); }
void HideOrShowCurrentBanner(bool) {}
void ShowRewardedCash() {}
void ShowRewardedRepair() {}
void ShowRewardedDoubleReward(General&) {}

}  // namespace spine_outside

void General::Share() { ShareStoreListing(); }
