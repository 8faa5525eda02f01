#pragma once
// Flat vector pictures: filled outlines with a colour that may fade from top to bottom, drawn in
// order. The icon tool writes one as SVG and rasterises it to PNG at each icon size, so both
// forms show the same picture.
#include <cstdint>
#include <string>
#include <vector>

namespace hm::icon {

struct Point {
    double x = 0, y = 0;
};

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
    double alpha = 1;
};

// One closed outline (y grows downwards), filled from `top` at its highest point to `bottom` at
// its lowest.
struct Shape {
    std::vector<Point> outline;
    Colour top, bottom;
};

// A picture on a square canvas `size` units wide.
struct Picture {
    double size = 256;
    std::vector<Shape> shapes;
};

// Outlines for building pictures; curves are flattened finely enough for a 256-pixel icon.
std::vector<Point> RoundedRect(double x0, double y0, double x1, double y1, double radius);
std::vector<Point> Circle(double cx, double cy, double radius);
// The part of a convex outline at or below the line y = cut.
std::vector<Point> Below(const std::vector<Point>& convex, double cut);

// The picture as a standalone SVG document.
std::string ToSvg(const Picture& picture);

// The picture rasterised to `pixels` × `pixels` RGBA (straight alpha, top row first), each
// outline's edges smoothed by its exact coverage of every pixel row's sub-rows.
std::vector<uint8_t> Rasterise(const Picture& picture, int pixels);

}  // namespace hm::icon
