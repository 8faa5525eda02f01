#pragma once
// Input axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y"), mouse buttons and touches.
#include <string_view>

#include "platform/math.h"

namespace hm {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the last frame, in pixels
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    static float GetAxis(std::string_view name);
    static bool GetMouseButton(int button);
    static Vec2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    // Device tilt for the gyroscope control mode: -1 (left) .. 1 (right).
    static float tilt();
};

}  // namespace hm
