/*
 * Holds the working rules of the UI model: how an automatic pin is chosen, when a click counts,
 * and how numbers become label text. The Reflect methods expose fields by name, sending writes to
 * a fill or a slider value through the clamping setters.
 */
#include "platform/ui.h"

#include <cmath>
#include <cstdio>

#include "platform/reflect.h"
#include "runtime/core/runtime.h"

namespace hm {

void Canvas::Reflect(ClassBuilder<Canvas>& c) {
    c.field(HM_NAME(Canvas, sortOrder));
}
HM_REGISTER_CLASS(Canvas)

void MenuPanel::Reflect(ClassBuilder<MenuPanel>& c) {
    c.field(HM_NAME(MenuPanel, firstFocus));
}
HM_REGISTER_CLASS(MenuPanel)

Pin AutoPin(float anchor, float size, float parentSize) {
    // Size is tested before the anchor, with half a pixel of slack: a 1920 wide rectangle in a
    // 1920 parent stretches although its anchor of 0.5 would give Centre.
    if (size >= parentSize - 0.5f) return Pin::Stretch;
    if (anchor < 1.0f / 3) return Pin::Start;
    if (anchor > 2.0f / 3) return Pin::End;
    return Pin::Centre;
}

void UIRect::Reflect(ClassBuilder<UIRect>&) {}
HM_REGISTER_CLASS(UIRect)

void Text::Reflect(ClassBuilder<Text>& c) {
    c.field(HM_NAME(Text, text)).field(HM_NAME(Text, fontSize));
}
HM_REGISTER_CLASS(Text)

void Image::Reflect(ClassBuilder<Image>& c) {
    c.property(
        "fill", [](Image& i) { return i.fill(); }, [](Image& i, float f) { i.SetFill(f); });
}
HM_REGISTER_CLASS(Image)

void Slider::Reflect(ClassBuilder<Slider>& c) {
    // The clamp uses the limits of the moment; changing minValue or maxValue later leaves the
    // value as it was.
    c.property(
         "value", [](Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValue(v); })
        .field(HM_NAME(Slider, minValue))
        .field(HM_NAME(Slider, maxValue));
}
HM_REGISTER_CLASS(Slider)

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}
void Button::Reflect(ClassBuilder<Button>& c) {
    c.field(HM_NAME(Button, interactable)).op(HM_NAME(Button, Click));
}
HM_REGISTER_CLASS(Button)

std::string FormatN0(long long value) {
    bool neg = value < 0;
    // Negating as unsigned also handles the lowest long long, whose positive counterpart does not
    // fit the signed type.
    unsigned long long v =
        neg ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(v), out;
    int n = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // Digits are added from the right, with a comma before the fourth, seventh and so on:
        // 1234567 becomes "1,234,567".
        if (n && n % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++n;
    }
    return neg ? "-" + out : out;
}

std::string FormatF0(float value) {
    // Rounded half away from zero; "-0" never appears.
    double r = std::round(static_cast<double>(value));
    // -0.4 rounds to negative zero, which equals 0 and is replaced here by plain zero.
    if (r == 0) r = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", r);
    return buf;
}

std::string FormatNumber(double value, std::string_view format) {
    if (format == "N0") return FormatN0(static_cast<long long>(std::llround(value)));
    if (format == "F0") return FormatF0(static_cast<float>(value));
    // This fallback cuts the fraction off where the named formats round: 2.7 gives "2" here and
    // "3" with "N0".
    return std::to_string(static_cast<long long>(value));
}

}  // namespace hm
