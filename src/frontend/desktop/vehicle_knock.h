#pragma once
// A knock: the rig hitting something (a building, a barrier, a car). It is read from the rig's body
// as a change of velocity within one frame that neither the engine nor the brakes can make, which
// is the contact's impulse over the rig's mass. The knock's sound and its puff of dust both come
// from here.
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

}  // namespace hm::frontend
