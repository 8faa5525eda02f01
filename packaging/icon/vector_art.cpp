/*
 * Builds outlines as lists of points and turns a picture made of them into SVG text or RGBA
 * pixels. Curves become short straight segments while an outline is built, so both output paths
 * work on the same polygons, joining each point to the next and the last back to the first. Both
 * take a shape's highest and lowest points as the ends of its colour fade. Shapes are handled in
 * list order, so later ones cover earlier ones.
 */
#include "icon/vector_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace hm::icon {

namespace {

constexpr int kArcSteps = 16;  // per quarter circle

void Arc(std::vector<Point>& out, double cx, double cy, double r, double from, double to) {
    for (int i = 0; i <= kArcSteps; ++i) {
        const double a = from + (to - from) * i / kArcSteps;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
}

// The outline needs at least one point, because both iterators are dereferenced.
std::pair<double, double> VerticalExtent(const Shape& s) {
    auto [lo, hi] = std::minmax_element(s.outline.begin(), s.outline.end(),
                                        [](const Point& a, const Point& b) { return a.y < b.y; });
    return {lo->y, hi->y};
}

// With t in 0..1 each channel stays between its two ends, so the narrowing cast cannot overflow:
// red 255 to 214 at t = 0.5 gives 234.5, rounded to 235.
Colour Mix(const Colour& a, const Colour& b, double t) {
    auto lerp = [t](double u, double v) { return u + (v - u) * t; };
    return {static_cast<uint8_t>(std::lround(lerp(a.r, b.r))),
            static_cast<uint8_t>(std::lround(lerp(a.g, b.g))),
            static_cast<uint8_t>(std::lround(lerp(a.b, b.b))), lerp(a.alpha, b.alpha)};
}

std::string Hex(const Colour& c) {
    // Exactly room for '#', six hex digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

}  // namespace

// Goes round clockwise as seen on screen, since y grows downwards and -pi/2 therefore points up.
// The straight sides are just the joins between one arc's end and the next arc's start. The radius
// may be at most half the shorter side, or the arcs overlap; at exactly half, as with 37 on a
// height of 74, the ends become semicircles.
std::vector<Point> RoundedRect(double x0, double y0, double x1, double y1, double radius) {
    const double pi = std::numbers::pi;
    std::vector<Point> out;
    Arc(out, x1 - radius, y0 + radius, radius, -pi / 2, 0);
    Arc(out, x1 - radius, y1 - radius, radius, 0, pi / 2);
    Arc(out, x0 + radius, y1 - radius, radius, pi / 2, pi);
    Arc(out, x0 + radius, y0 + radius, radius, pi, 1.5 * pi);
    return out;
}

std::vector<Point> Circle(double cx, double cy, double radius) {
    std::vector<Point> out;
    Arc(out, cx, cy, radius, 0, 2 * std::numbers::pi);
    out.pop_back();  // the last point repeats the first
    return out;
}

std::vector<Point> Below(const std::vector<Point>& convex, double cut) {
    std::vector<Point> out;
    for (size_t i = 0; i < convex.size(); ++i) {
        const Point& a = convex[i];
        const Point& b = convex[(i + 1) % convex.size()];
        if (a.y >= cut) out.push_back(a);
        // An edge with one end on each side of the cut adds the point where it crosses. The ends
        // then differ in y, so the division is never by zero: from y = 180 to 190 with a cut at
        // 186, the point lies 0.6 of the way along.
        if ((a.y < cut) != (b.y < cut)) out.push_back({a.x + (b.x - a.x) * (cut - a.y) / (b.y - a.y), cut});
    }
    return out;
}

std::string ToSvg(const Picture& picture) {
    std::string svg;
    char number[32];
    auto num = [&](double v) {
        std::snprintf(number, sizeof number, "%.2f", v);
        // Returns a copy because one expression calls this several times and they all write to the
        // same buffer.
        return std::string(number);
    };
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(picture.size) + "\" height=\"" +
           num(picture.size) + "\" viewBox=\"0 0 " + num(picture.size) + " " + num(picture.size) + "\">\n";
    for (size_t i = 0; i < picture.shapes.size(); ++i) {
        const Shape& s = picture.shapes[i];
        std::string fill = Hex(s.top);
        if (s.top.r != s.bottom.r || s.top.g != s.bottom.g || s.top.b != s.bottom.b ||
            s.top.alpha != s.bottom.alpha) {
            const auto [y0, y1] = VerticalExtent(s);
            // The shape's index keeps gradient ids distinct within the document.
            const std::string id = "g" + std::to_string(i);
            svg += "  <linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" +
                   num(y0) + "\" x2=\"0\" y2=\"" + num(y1) + "\">\n";
            svg += "    <stop offset=\"0\" stop-color=\"" + Hex(s.top) + "\" stop-opacity=\"" +
                   num(s.top.alpha) + "\"/>\n";
            svg += "    <stop offset=\"1\" stop-color=\"" + Hex(s.bottom) + "\" stop-opacity=\"" +
                   num(s.bottom.alpha) + "\"/>\n";
            svg += "  </linearGradient>\n";
            fill = "url(#" + id + ")";
        } else if (s.top.alpha < 1) {
            // This closes the fill attribute's quote and leaves the opacity's open; the path line
            // below supplies the closing one.
            fill += "\" fill-opacity=\"" + num(s.top.alpha);
        }
        svg += "  <path fill=\"" + fill + "\" d=\"M";
        for (const Point& p : s.outline) svg += " " + num(p.x) + "," + num(p.y);
        svg += " Z\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

std::vector<uint8_t> Rasterise(const Picture& picture, int pixels) {
    constexpr int kSubRows = 8;
    const double scale = pixels / picture.size;
    // Premultiplied colour and alpha, in 0..1.
    std::vector<double> canvas(static_cast<size_t>(pixels) * pixels * 4, 0.0);
    std::vector<double> coverage(pixels);
    std::vector<double> crossings;
    for (const Shape& shape : picture.shapes) {
        const auto [top, bottom] = VerticalExtent(shape);
        const int firstRow = std::max(0, static_cast<int>(std::floor(top * scale)));
        const int lastRow = std::min(pixels - 1, static_cast<int>(std::ceil(bottom * scale)));
        for (int row = firstRow; row <= lastRow; ++row) {
            std::fill(coverage.begin(), coverage.end(), 0.0);
            for (int sub = 0; sub < kSubRows; ++sub) {
                // Samples at the middle of each sub-row, converted back to picture units: at scale
                // 1, row 10 is first sampled at y = 10.0625.
                const double y = (row + (sub + 0.5) / kSubRows) / scale;
                crossings.clear();
                for (size_t i = 0; i < shape.outline.size(); ++i) {
                    const Point& a = shape.outline[i];
                    const Point& b = shape.outline[(i + 1) % shape.outline.size()];
                    // Counting only one end as inclusive makes a corner where the outline passes
                    // through y count once, not twice, and skips horizontal edges, which would
                    // divide by zero.
                    if ((a.y <= y) != (b.y <= y))
                        crossings.push_back((a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y)) * scale);
                }
                std::sort(crossings.begin(), crossings.end());
                // Sorted crossings pair up as entry and exit, and the space between a pair is
                // inside. A span from x = 2.25 to 4.5 adds 0.75, 1 and 0.5 of a sub-row's eighth
                // to pixels 2, 3 and 4.
                for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                    const double x0 = std::clamp(crossings[i], 0.0, static_cast<double>(pixels));
                    const double x1 = std::clamp(crossings[i + 1], 0.0, static_cast<double>(pixels));
                    for (int px = static_cast<int>(x0); px < pixels && px < x1; ++px)
                        coverage[px] +=
                            (std::min(x1, px + 1.0) - std::max(x0, static_cast<double>(px))) / kSubRows;
                }
            }
            // The clamp matters where a row's centre lies outside the shape: at 16 pixels for a
            // 256-unit picture, an outline starting at y = 90 begins in row 5, whose centre is y =
            // 88.
            const double t =
                bottom > top ? std::clamp(((row + 0.5) / scale - top) / (bottom - top), 0.0, 1.0) : 0;
            const Colour c = Mix(shape.top, shape.bottom, t);
            for (int px = 0; px < pixels; ++px) {
                const double a = std::min(coverage[px], 1.0) * c.alpha;
                if (a <= 0) continue;
                double* dst = &canvas[(static_cast<size_t>(row) * pixels + px) * 4];
                // Lays the shape over what is already there. Alpha must be updated by the same
                // formula as the colours, so that dividing by it at the end recovers the straight
                // colour.
                dst[0] = c.r / 255.0 * a + dst[0] * (1 - a);
                dst[1] = c.g / 255.0 * a + dst[1] * (1 - a);
                dst[2] = c.b / 255.0 * a + dst[2] * (1 - a);
                dst[3] = a + dst[3] * (1 - a);
            }
        }
    }
    std::vector<uint8_t> rgba(canvas.size());
    for (size_t i = 0; i < canvas.size(); i += 4) {
        // Undoes the premultiplication: stored red 0.25 at alpha 0.5 becomes 0.5, written as 128.
        // Untouched pixels have alpha 0 and come out as transparent black without a division.
        const double a = canvas[i + 3];
        for (int k = 0; k < 3; ++k)
            rgba[i + k] =
                static_cast<uint8_t>(a > 0 ? std::lround(std::clamp(canvas[i + k] / a, 0.0, 1.0) * 255) : 0);
        rgba[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
    }
    return rgba;
}

}  // namespace hm::icon
