// Traffic lights: a junction's clock runs through its cycle every physics step, the lit lamps follow
// it, and the cars ask it what their way shows; and the stretches of road the cars keep clear.
#include <algorithm>
#include <cmath>

#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/traffic.h"

namespace hm {
namespace {

// The enabled components of one kind, in the order they were enabled.
template <class T>
std::vector<T*>& Enabled() {
    static std::vector<T*> all;
    return all;
}
template <class T>
void Forget(T* component) {
    auto& all = Enabled<T>();
    all.erase(std::remove(all.begin(), all.end(), component), all.end());
}

}  // namespace

const std::vector<TrafficSignal*>& TrafficSignal::Active() {
    return Enabled<TrafficSignal>();
}

void TrafficSignal::OnEnable() {
    Enabled<TrafficSignal>().push_back(this);
    clock = std::fmod(std::max(0.0f, offsetSeconds), std::max(cycleSeconds(), 0.1f));
    shown_[0] = shown_[1] = -1;
    ShowLamps();
}

void TrafficSignal::OnDisable() {
    Forget(this);
}

SignalAspect TrafficSignal::AspectOfWay(int way) const {
    // Each way's half of the cycle: green, amber, then red for everyone while the junction clears.
    const float half = greenSeconds + amberSeconds + clearSeconds;
    float t = clock - (way == 0 ? 0.0f : half);
    if (t < 0) t += 2 * half;
    if (t < greenSeconds) return SignalAspect::Green;
    if (t < greenSeconds + amberSeconds) return SignalAspect::Amber;
    return SignalAspect::Red;
}

SignalAspect TrafficSignal::AspectFor(Vec3 heading) const {
    return AspectOfWay(std::abs(heading.z) >= std::abs(heading.x) ? 0 : 1);
}

void TrafficSignal::FixedUpdate() {
    clock += Time::fixedDeltaTime();
    const float cycle = cycleSeconds();
    if (clock >= cycle) clock -= cycle;
    ShowLamps();
}

void TrafficSignal::ShowLamps() {
    for (int way = 0; way < 2; ++way) {
        const int aspect = static_cast<int>(AspectOfWay(way));
        (way == 0 ? northSouth : eastWest) = aspect;
        if (aspect == shown_[way]) continue;
        shown_[way] = aspect;
        for (int a = 0; a < 3; ++a)
            for (const Ref<GameObject>& lamp : lamps[way][a])
                if (lamp) lamp->SetActive(a == aspect);
    }
}

const std::vector<KeepClear*>& KeepClear::Active() {
    return Enabled<KeepClear>();
}
void KeepClear::OnEnable() {
    Enabled<KeepClear>().push_back(this);
}
void KeepClear::OnDisable() {
    Forget(this);
}
void KeepClear::Reflect(ClassBuilder<KeepClear>& c) {
    c.field(HM_NAME(KeepClear, radius));
}
HM_REGISTER_CLASS(KeepClear)

void TrafficSignal::Reflect(ClassBuilder<TrafficSignal>& c) {
    c.field(HM_NAME(TrafficSignal, clock))
        .field(HM_NAME(TrafficSignal, northSouth))
        .field(HM_NAME(TrafficSignal, eastWest));
}
HM_REGISTER_CLASS(TrafficSignal)

}  // namespace hm
