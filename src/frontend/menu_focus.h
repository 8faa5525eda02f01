#pragma once
// Menus by keys and pads: a focus on one of the buttons a pointer could reach, moved by the arrows or
// the d-pad to the nearest button that way, shown once the player steers it and forgotten when a
// pointer goes down.
#include <cstdint>
#include <span>
#include <vector>

#include "frontend/pointer_router.h"

namespace hm::frontend {

enum class FocusMove { None, Up, Down, Left, Right };

// The buttons and sliders a press at their centre would reach (nothing drawn over it), in drawing
// order.
std::vector<Hotspot> ReachableButtons(std::span<const Hotspot> hotspots);

class MenuFocus {
  public:
    // Keeps the focus on a reachable button (when the focused one went away, `preferred` if it is
    // reachable, else the first one) and moves it; returns the focused id, 0 when there is none.
    uint64_t Update(std::span<const Hotspot> buttons, FocusMove move, uint64_t preferred = 0);
    uint64_t focused() const { return focused_; }
    // Shown from the first move on, until Hide.
    bool shown() const { return shown_; }
    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }

  private:
    uint64_t focused_ = 0;
    bool shown_ = false;
};

}  // namespace hm::frontend
