/*
 * Turns one frame of mouse and touch input into presses, clicks, holds, slider positions and
 * drags. Update first drops captures whose area is gone, then passes the mouse and each touch
 * through Pointer, and last drops captures of fingers no longer listed. The captures persist
 * between frames and tie a pointer to the area it went down on, while the result is built afresh
 * each time.
 */
#include "frontend/pointer_router.h"

#include <algorithm>

namespace hm::frontend {
namespace {

bool Has(const std::vector<uint64_t>& ids, uint64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void AddOnce(std::vector<uint64_t>& ids, uint64_t id) {
    if (!Has(ids, id)) ids.push_back(id);
}

const Hotspot* Topmost(std::span<const Hotspot> hotspots, glm::vec2 at) {
    // Searched backwards, because the area drawn last lies on top.
    for (auto it = hotspots.rbegin(); it != hotspots.rend(); ++it)
        if (it->rect.Contains(at)) return &*it;
    return nullptr;
}

const Hotspot* ById(std::span<const Hotspot> hotspots, uint64_t id) {
    for (const Hotspot& h : hotspots)
        if (h.id == id) return &h;
    return nullptr;
}

}  // namespace

bool PointerResult::Pressed(uint64_t id) const {
    return Has(pressed, id);
}
bool PointerResult::Clicked(uint64_t id) const {
    return Has(clicked, id);
}
bool PointerResult::Held(uint64_t id) const {
    return Has(held, id);
}

PointerResult PointerRouter::Update(const InputFrame& frame, std::span<const Hotspot> hotspots) {
    PointerResult out;
    // Areas that vanished (a panel was hidden) release the pointers on them.
    std::erase_if(captures_, [&](const Capture& c) { return !ById(hotspots, c.id); });
    bool mouseDown = frame.MousePressed(MouseButton::Left);
    // A button neither held nor just pressed also counts as up, so a missed release still ends the
    // capture. A press and release within one frame set both flags and click at once.
    bool mouseUp =
        frame.MouseReleased(MouseButton::Left) || (!frame.MouseHeld(MouseButton::Left) && !mouseDown);
    const float scale = frame.Space().scale;
    Pointer(kMousePointer, frame.mouseUi, frame.mouseDeltaPixels / scale, mouseDown, mouseUp, hotspots, out);
    for (const Touch& t : frame.touches)
        Pointer(t.fingerId, t.ui, t.deltaPixels / scale, t.phase == TouchPhase::Began,
                t.phase == TouchPhase::Ended, hotspots, out);
    // A finger that vanished without an Ended event (the window lost it) lets go too.
    std::erase_if(captures_, [&](const Capture& c) {
        // The mouse never appears among the touches, so it is exempt here.
        return c.pointer != kMousePointer &&
               std::none_of(frame.touches.begin(), frame.touches.end(),
                            [&](const Touch& t) { return t.fingerId == c.pointer; });
    });
    return out;
}

void PointerRouter::Pointer(int64_t pointer, glm::vec2 at, glm::vec2 delta, bool down, bool up,
                            std::span<const Hotspot> hotspots, PointerResult& out) {
    auto capture = std::find_if(captures_.begin(), captures_.end(),
                                [&](const Capture& c) { return c.pointer == pointer; });
    if (down) {
        if (capture != captures_.end()) captures_.erase(capture);  // a missed lift: start afresh
        const Hotspot* hit = Topmost(hotspots, at);
        if (!hit) return;
        // A drag area follows the one pointer that took it: a second finger on the wheel is ignored.
        if (hit->kind == HotspotKind::Drag && std::any_of(captures_.begin(), captures_.end(),
                                                          [&](const Capture& c) { return c.id == hit->id; }))
            return;
        captures_.push_back({pointer, hit->id});
        // Adding to the vector may move its storage, so the iterator is taken again.
        capture = captures_.end() - 1;
        AddOnce(out.pressed, hit->id);
    }
    if (capture == captures_.end()) return;
    // The id is found here: Update has dropped captures without an area, and a new one comes from
    // this same list.
    const Hotspot& h = *ById(hotspots, capture->id);
    bool inside = h.rect.Contains(at);
    switch (h.kind) {
        case HotspotKind::Button:
            // The capture outlasts sliding off, so a pointer that comes back before lifting still
            // clicks.
            if (inside && up) AddOnce(out.clicked, h.id);
            if (inside && !up) AddOnce(out.held, h.id);
            break;
        case HotspotKind::Slider:
            // At x 150 on a slider starting at 100 and 200 wide, the fraction is 0.25; beyond the
            // ends it is clamped, and a zero width gives 0.
            out.sliders.push_back(
                {h.id, h.rect.w > 0 ? std::clamp((at.x - h.rect.x) / h.rect.w, 0.0f, 1.0f) : 0.0f});
            if (!up) AddOnce(out.held, h.id);
            break;
        case HotspotKind::Drag:
            // Movement up to the press is not part of the drag, so the first delta is zero.
            out.drags.push_back({h.id, at, down ? glm::vec2{0.0f} : delta});
            if (!up) AddOnce(out.held, h.id);
            break;
    }
    // Released last, so the frame of the lift still reports its click, slider position or drag.
    if (up) captures_.erase(capture);
}

}  // namespace hm::frontend
