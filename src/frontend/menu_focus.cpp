/*
 * Picks which menu button has the focus when keys or a pad steer. ReachableButtons filters the
 * hotspots, and Update looks for the focused id in such a list and moves it. Only the id is kept
 * between calls, so the list may change from one call to the next.
 */
#include "frontend/menu_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hm::frontend {
namespace {

glm::vec2 Centre(const Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

glm::vec2 Direction(FocusMove move) {
    switch (move) {
        case FocusMove::Up:
            return {0, -1};
        case FocusMove::Down:
            return {0, 1};
        case FocusMove::Left:
            return {-1, 0};
        case FocusMove::Right:
            return {1, 0};
        case FocusMove::None:
            break;
    }
    return {0, 0};
}

}  // namespace

std::vector<Hotspot> ReachableButtons(std::span<const Hotspot> hotspots) {
    std::vector<Hotspot> out;
    for (size_t i = 0; i < hotspots.size(); ++i) {
        if (hotspots[i].kind == HotspotKind::Drag) continue;
        const glm::vec2 c = Centre(hotspots[i].rect);
        bool covered = false;
        // Later hotspots lie on top of earlier ones. Drag areas are left out of the result but
        // still cover what is under them.
        for (size_t j = i + 1; j < hotspots.size() && !covered; ++j) covered = hotspots[j].rect.Contains(c);
        if (!covered) out.push_back(hotspots[i]);
    }
    return out;
}

uint64_t MenuFocus::Update(std::span<const Hotspot> buttons, FocusMove move, uint64_t preferred) {
    auto find = [&](uint64_t id) {
        return std::find_if(buttons.begin(), buttons.end(), [&](const Hotspot& h) { return h.id == id; });
    };
    const auto current = find(focused_);
    if (current == buttons.end()) {
        // An id of 0 means no preference. The move is not applied on a call that has to choose a
        // new focus.
        const bool hasPreferred = preferred != 0 && find(preferred) != buttons.end();
        focused_ = hasPreferred ? preferred : buttons.empty() ? 0 : buttons.front().id;
        return focused_;
    }
    const glm::vec2 way = Direction(move);
    if (way == glm::vec2{0, 0}) return focused_;
    // The nearest button that lies that way, the ones off to the side counting as farther.
    const glm::vec2 from = Centre(current->rect);
    float best = std::numeric_limits<float>::max();
    for (const Hotspot& h : buttons) {
        if (h.id == focused_) continue;
        const glm::vec2 d = Centre(h.rect) - from;
        const float ahead = d.x * way.x + d.y * way.y;
        const float aside = std::abs(d.x * way.y - d.y * way.x);
        if (ahead <= 1 || ahead < 0.3f * aside) continue;  // behind, or as good as level with it
        // Moving right, a button 100 ahead and 20 aside scores 140 and loses to one 130 straight
        // ahead. On equal scores the earlier button stays.
        const float score = ahead + 2 * aside;
        if (score < best) {
            best = score;
            focused_ = h.id;
        }
    }
    return focused_;
}

}  // namespace hm::frontend
