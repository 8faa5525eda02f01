#pragma once
// The UI tween and widget packages: position and rotation tweens played forward or in reverse from
// where they stand, and sprite widgets with a touch collider that can be switched off.
#include "platform/object.h"
#include "platform/reflect.h"

namespace hm {

enum class Ease { Linear, InOutQuad, OutBack };
enum class TweenDirection { None, Forward, Reverse };

// Moves its object's local position between `from` and `to`.
class PositionTween : public Component {
  public:
    Vec3 from{}, to{};
    float duration = 0.5f;
    Ease ease = Ease::InOutQuad;
    bool ignoreTimeScale = true;  // UI tweens run in real time
    void PlayForward();
    void PlayReverse();
    TweenDirection direction() const { return direction_; }
    float progress() const { return t_; }  // 0 at `from`, 1 at `to`
    void Update() override;
    static void Reflect(ClassBuilder<PositionTween>& c);

  private:
    TweenDirection direction_ = TweenDirection::None;
    float t_ = 0;
};

// Turns its object's local rotation between Euler angles `from` and `to`.
class RotationTween : public Component {
  public:
    Vec3 from{}, to{};
    float duration = 0.5f;
    Ease ease = Ease::InOutQuad;
    bool ignoreTimeScale = true;
    void PlayForward();
    void PlayReverse();
    TweenDirection direction() const { return direction_; }
    float progress() const { return t_; }
    void Update() override;
    static void Reflect(ClassBuilder<RotationTween>& c);

  private:
    TweenDirection direction_ = TweenDirection::None;
    float t_ = 0;
};

// A sprite that can be pressed while its touch collider is on.
class SpriteWidget : public Component {
  public:
    Color color{1, 1, 1, 1};
    std::string sprite;
    bool colliderEnabled = true;
    ActionList onPress;
    // A press: runs onPress unless the collider is off or the widget is hidden/disabled.
    void Press();
    static void Reflect(ClassBuilder<SpriteWidget>& c);
};

float ApplyEase(Ease e, float t);

}  // namespace hm
