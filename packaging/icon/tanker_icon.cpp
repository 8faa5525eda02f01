#include "tanker_icon.h"

#include <cmath>
#include <numbers>

namespace hm::icon {

namespace {

Shape Fill(std::vector<Point> outline, Colour top, Colour bottom) {
    return {std::move(outline), top, bottom};
}
Shape Fill(std::vector<Point> outline, Colour colour) {
    return {std::move(outline), colour, colour};
}

// A fuel drop: a point on top, a round bottom.
std::vector<Point> Drop(double cx, double cy, double r) {
    const double pi = std::numbers::pi;
    std::vector<Point> out{{cx, cy - 2.2 * r}};
    for (int i = 0; i <= 24; ++i) {
        const double a = -pi / 6 + (pi + pi / 3) * i / 24;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return out;
}

void Wheel(Picture& p, double cx, double cy) {
    p.shapes.push_back(Fill(Circle(cx, cy, 22), {24, 26, 31}));
    p.shapes.push_back(Fill(Circle(cx, cy, 10), {214, 219, 226}, {150, 157, 168}));
}

}  // namespace

Picture TankerIcon() {
    Picture p;
    const auto tile = RoundedRect(8, 8, 248, 248, 48);
    // Dusk sky, the road, and its centre line.
    p.shapes.push_back(Fill(tile, {36, 74, 140}, {247, 164, 92}));
    p.shapes.push_back(Fill(Below(tile, 186), {58, 63, 72}, {38, 41, 48}));
    p.shapes.push_back(Fill(RoundedRect(24, 222, 76, 230, 4), {236, 208, 92}));
    p.shapes.push_back(Fill(RoundedRect(104, 222, 156, 230, 4), {236, 208, 92}));
    p.shapes.push_back(Fill(RoundedRect(184, 222, 232, 230, 4), {236, 208, 92}));
    // The tank on its chassis, with a sheen along its top and the fuel drop on its side.
    p.shapes.push_back(Fill(RoundedRect(18, 160, 238, 180, 6), {46, 50, 58}));
    p.shapes.push_back(Fill(RoundedRect(22, 90, 166, 164, 37), {255, 186, 58}, {214, 112, 24}));
    p.shapes.push_back(Fill(RoundedRect(40, 98, 148, 112, 7), {255, 255, 255, 0.55}, {255, 255, 255, 0.15}));
    p.shapes.push_back(Fill(Drop(94, 136, 12), {255, 248, 232}));
    // The cab, its window and its headlight.
    p.shapes.push_back(
        Fill({{170, 176}, {170, 94}, {210, 94}, {240, 132}, {240, 176}}, {226, 62, 50}, {164, 34, 28}));
    p.shapes.push_back(
        Fill({{180, 104}, {205, 104}, {227, 132}, {180, 132}}, {214, 236, 255}, {132, 178, 222}));
    p.shapes.push_back(Fill(RoundedRect(230, 146, 242, 156, 3), {255, 244, 186}));
    Wheel(p, 56, 182);
    Wheel(p, 104, 182);
    Wheel(p, 206, 182);
    return p;
}

}  // namespace hm::icon
