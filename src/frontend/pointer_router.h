#pragma once
// Routes the mouse and every finger to the UI's pressable areas. A pointer belongs to the topmost
// area it went down on until it lifts: a button clicks when the pointer lifts over it, a slider
// follows the pointer along its width, a drag area reports the movement of the one pointer that took
// it. A pointer that slides off a button lets it go (no click on lifting outside). Areas that the
// pointer went down outside of never react to it, as on a phone.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/input_frame.h"
#include "frontend/ui_space.h"

namespace hm::frontend {

enum class HotspotKind { Button, Slider, Drag };

struct Hotspot {
    uint64_t id = 0;  // the caller's key for the widget
    Rect rect;        // reference units
    HotspotKind kind = HotspotKind::Button;
};

struct SliderMove {
    uint64_t id;
    float fraction;  // 0 at the left edge .. 1 at the right
};

struct DragMove {
    uint64_t id;
    glm::vec2 position;  // reference units
    glm::vec2 delta;     // since the previous frame, reference units
};

struct PointerResult {
    std::vector<uint64_t> pressed;  // a pointer went down on it this frame
    std::vector<uint64_t> clicked;  // a pointer that went down on it lifted over it
    std::vector<uint64_t> held;     // a pointer that went down on it is still down over it
    std::vector<SliderMove> sliders;
    std::vector<DragMove> drags;
    bool Pressed(uint64_t id) const;
    bool Clicked(uint64_t id) const;
    bool Held(uint64_t id) const;
};

class PointerRouter {
  public:
    static constexpr int64_t kMousePointer = -1;  // fingers use their own ids

    // `hotspots` in drawing order: when areas overlap, the one listed last is on top.
    PointerResult Update(const InputFrame& frame, std::span<const Hotspot> hotspots);
    // Lets go of every pointer (a scene change: the areas they held are gone).
    void Reset() { captures_.clear(); }

  private:
    struct Capture {
        int64_t pointer;
        uint64_t id;
    };
    void Pointer(int64_t pointer, glm::vec2 at, glm::vec2 delta, bool down, bool up,
                 std::span<const Hotspot> hotspots, PointerResult& out);
    std::vector<Capture> captures_;
};

}  // namespace hm::frontend
