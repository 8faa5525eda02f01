#include "frontend/desktop/vehicle_knock.h"

#include <algorithm>
#include <cmath>

namespace hm::frontend {

Knock KnockDetector::Update(Vec3 velocity) {
    Knock knock;
    if (hasVelocity_) {
        const Vec3 d = velocity - last_;
        const float jolt = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (jolt > kFromMs) knock = {std::clamp(jolt / kFullMs, 0.2f, 1.0f), d};
    }
    last_ = velocity;
    hasVelocity_ = true;
    return knock;
}

}  // namespace hm::frontend
