/*
 * Tweens hold a progress from 0 to 1 and a direction. The play calls set only the direction;
 * Update then advances the progress and writes the eased pose to the transform, so turning round
 * midway carries on from the same place. Sprite widgets pass a press on to their actions when they
 * are able to take one.
 */
#include "platform/widgets.h"
#include "platform/reflect.h"

#include "platform/time.h"

namespace hm {

// Each curve gives 0 at 0 and 1 at 1, but OutBack passes 1 on the way (about 1.09 at t = 0.5)
// before settling.
float ApplyEase(Ease e, float t) {
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

namespace {
// Advances a tween's progress towards its end in its direction; true while it moves.
bool Advance(float& t, TweenDirection dir, float duration, bool realTime) {
    if (dir == TweenDirection::None) return false;
    float dt = realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A duration of zero or less finishes in a single step; with 0.5 s, a frame of 0.1 s moves the
    // progress by 0.2.
    float step = duration > 0 ? dt / duration : 1.0f;
    if (dir == TweenDirection::Forward) {
        // Once at the end nothing more is reported, so a finished tween stops writing the
        // transform.
        if (t >= 1) return false;
        // The last step lands exactly on 1 and still returns true, so the end pose is written.
        t = t + step > 1 ? 1 : t + step;
    } else {
        if (t <= 0) return false;
        t = t - step < 0 ? 0 : t - step;
    }
    return true;
}
}  // namespace

void PositionTween::PlayForward() {
    direction_ = TweenDirection::Forward;
}
void PositionTween::PlayReverse() {
    direction_ = TweenDirection::Reverse;
}
void PositionTween::Update() {
    // Before the first play the direction is None, and the object keeps the pose it was given.
    if (Advance(t_, direction_, duration, ignoreTimeScale))
        transform().localPosition = Lerp(from, to, ApplyEase(ease, t_));
}
namespace {
// The direction last played, as scripts read it.
std::string DirectionName(TweenDirection d) {
    // A finished tween still reports its last direction; "none" means it was never played.
    return d == TweenDirection::Forward ? "forward" : d == TweenDirection::Reverse ? "reverse" : "none";
}
}  // namespace

void PositionTween::Reflect(ClassBuilder<PositionTween>& c) {
    c.field(HM_NAME(PositionTween, duration))
        .property("tween", [](PositionTween& t) { return DirectionName(t.direction()); })
        .op(HM_NAME(PositionTween, PlayForward))
        .op(HM_NAME(PositionTween, PlayReverse));
}
HM_REGISTER_CLASS(PositionTween)

void RotationTween::PlayForward() {
    direction_ = TweenDirection::Forward;
}
void RotationTween::PlayReverse() {
    direction_ = TweenDirection::Reverse;
}
void RotationTween::Update() {
    // The angles are blended before the quaternion is made, so 0 to 360 is a full turn and not
    // standing still.
    if (Advance(t_, direction_, duration, ignoreTimeScale))
        transform().localRotation = Quat::Euler(Lerp(from, to, ApplyEase(ease, t_)));
}
void RotationTween::Reflect(ClassBuilder<RotationTween>& c) {
    c.field(HM_NAME(RotationTween, duration))
        .property("tween", [](RotationTween& t) { return DirectionName(t.direction()); })
        .op(HM_NAME(RotationTween, PlayForward))
        .op(HM_NAME(RotationTween, PlayReverse));
}
HM_REGISTER_CLASS(RotationTween)

void SpriteWidget::Press() {
    if (!colliderEnabled || !isActiveAndEnabled()) return;
    onPress.Invoke();
}
void SpriteWidget::Reflect(ClassBuilder<SpriteWidget>& c) {
    c.field(HM_NAME(SpriteWidget, colliderEnabled))
        .property("collider", [](SpriteWidget& w) { return w.colliderEnabled; })
        .op(HM_NAME(SpriteWidget, Press));
}
HM_REGISTER_CLASS(SpriteWidget)

}  // namespace hm
