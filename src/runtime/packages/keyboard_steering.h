#pragma once
// The wheel that the steering keys hold. Keys are all or nothing, so the wheel turns at a rate of
// its own: a held key starts it at half speed and speeds it up over a moment (a short tap is a
// lane-sized correction, a hold reaches the lock), quickly at a crawl and slowly at speed, where a
// held key also stops short of full lock; let go, it runs back to the centre, and the other key
// swings it through the centre quickly. The window's keys and the key-only test driver both steer
// through it.

namespace hm::runtime {

class KeyboardSteering {
  public:
    // Full locks a second a key held for a while turns the wheel at this speed.
    static float TurnRate(float speedKmh);
    // The furthest a held key turns the wheel at this speed (1 is full lock).
    static float KeyLock(float speedKmh);
    // A held key starts at this share of the turning rate and reaches it after kRampSeconds.
    static constexpr float kRampStartShare = 0.5f;
    static constexpr float kRampSeconds = 0.15f;
    // Full locks a second back towards the centre when let go, and when the other key is pressed.
    static constexpr float kCentringRate = 2.5f;
    static constexpr float kCounterRate = 4;

    // `keys` is -1, 0 or 1; the result is the wheel's position, -1..1. The player's `sensitivity`
    // (0.5..1.5) scales the turning rate; the centring keeps its own.
    float Step(float keys, float speedKmh, float dt, float sensitivity = 1);
    float position() const { return position_; }

  private:
    float position_ = 0;
    float held_ = 0;  // seconds the key has turned the wheel outwards without a break
};

}  // namespace hm::runtime
