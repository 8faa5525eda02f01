#include "frontend/desktop/ui_layout.h"

#include <algorithm>

namespace hm::frontend {
namespace {

struct Span {
    float start, length;
};

// One axis: the centre and length within `target` (the parent's whole span for Stretch, its safe
// span otherwise) of a widget designed at `centre` and `length` in a parent `design` long.
Span PlaceAxis(Span whole, Span safe, float design, float centre, float length, Pin pin) {
    switch (pin) {
        case Pin::Stretch: {
            const float grown = length + whole.length - design;
            return {whole.start + whole.length * 0.5f + centre - design * 0.5f - grown * 0.5f, grown};
        }
        case Pin::Start:
            return {safe.start + centre - length * 0.5f, length};
        case Pin::End:
            return {safe.start + safe.length - design + centre - length * 0.5f, length};
        case Pin::Centre:
        case Pin::Auto:
            break;
    }
    return {safe.start + safe.length * 0.5f + centre - design * 0.5f - length * 0.5f, length};
}

}  // namespace

LayoutBox ScreenBox(const UiSpace& space) {
    return {space.screen, space.safe, {kUiReferenceWidth, kUiReferenceHeight}};
}

LayoutBox Place(const LayoutBox& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset, Pin pinX,
                Pin pinY) {
    if (pinX == Pin::Auto) pinX = AutoPin(anchor.x, size.x, parent.design.x);
    if (pinY == Pin::Auto) pinY = AutoPin(anchor.y, size.y, parent.design.y);
    const Rect& p = parent.rect;
    const Rect& s = parent.safe;
    const Span x = PlaceAxis({p.x, p.w}, {s.x, s.w}, parent.design.x, anchor.x * parent.design.x + offset.x,
                             size.x, pinX);
    const Span y = PlaceAxis({p.y, p.h}, {s.y, s.h}, parent.design.y, anchor.y * parent.design.y + offset.y,
                             size.y, pinY);
    LayoutBox out;
    out.rect = {x.start, y.start, x.length, y.length};
    out.design = size;
    // A stretched axis reaches into the unsafe margin; what it holds keeps to the safe part.
    out.safe = out.rect;
    if (pinX == Pin::Stretch) {
        out.safe.x = std::max(out.rect.x, s.x);
        out.safe.w = std::max(0.0f, std::min(out.rect.Right(), s.Right()) - out.safe.x);
    }
    if (pinY == Pin::Stretch) {
        out.safe.y = std::max(out.rect.y, s.y);
        out.safe.h = std::max(0.0f, std::min(out.rect.Bottom(), s.Bottom()) - out.safe.y);
    }
    return out;
}

Rect AtLeast(const Rect& r, float side) {
    Rect out = r;
    if (out.w < side) {
        out.x -= (side - out.w) * 0.5f;
        out.w = side;
    }
    if (out.h < side) {
        out.y -= (side - out.h) * 0.5f;
        out.h = side;
    }
    return out;
}

}  // namespace hm::frontend
