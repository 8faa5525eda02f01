#pragma once
// A knock: the rig hitting something (a building, a barrier, a car). It is read from the rig's body
// as a change of velocity within one frame that neither the engine nor the brakes can make, which
// is the contact's impulse over the rig's mass. The knock's sound, its puff of dust and the shake
// of the view all come from here.
#include "frontend/view_camera.h"
#include "platform/math.h"

namespace hm::frontend {

struct Knock {
    float strength = 0;  // 0: no knock this frame; otherwise 0.2 (a touch) .. 1 (a hard blow)
    Vec3 push{};         // the change of velocity, m/s: the obstacle lies against it
};

class KnockDetector {
  public:
    static constexpr float kFromMs = 2.0f;  // a smaller change within a frame is driving
    static constexpr float kFullMs = 8.0f;  // ... this large is the hardest blow

    // Call once per frame with the rig's velocity.
    Knock Update(Vec3 velocity);
    // The next frame's velocity is the first again (a new rig, a pause).
    void Reset() { hasVelocity_ = false; }

  private:
    Vec3 last_{};
    bool hasVelocity_ = false;
};

// The view's short shake after a knock: as far as the blow was hard, gone within half a second. It
// only moves the picture's camera, never the game's.
class CameraShake {
  public:
    static constexpr float kSeconds = 0.45f;
    static constexpr float kFullMetres = 0.35f;  // the hardest blow's first swing
    static constexpr float kFullDegrees = 1.6f;  // ... and its roll

    // A knock of `strength` (0 .. 1); a weaker one while a stronger still shakes changes nothing.
    void Knock(float strength);
    void Step(float dt);
    // How far the view swings now, metres (0 when still).
    float Swing() const;
    // Moves and rolls `camera` by the shake of the moment.
    void Apply(Camera& camera) const;
    void Reset() { strength_ = 0; }

  private:
    float strength_ = 0, age_ = 0;
};

}  // namespace hm::frontend
