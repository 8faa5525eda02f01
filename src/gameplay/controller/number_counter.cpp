#include "gameplay/controller/number_counter.h"

#include <cmath>

void NumberCounter::Awake() {
    if (!textToAnimate) textToAnimate = GetComponent<hm::Text>();
}

void NumberCounter::SetValue(int v) {
    UpdateText(v);
    _value = v;
}

void NumberCounter::UpdateText(int newValue) {
    if (CountingSequence) StopCoroutine(CountingSequence);
    CountingSequence = 0;
    // A hidden label cannot count (its sequences do not run): it shows the new value at once.
    if (!isActiveAndEnabled()) {
        if (!textToAnimate) textToAnimate = GetComponent<hm::Text>();
        if (textToAnimate && newValue != _value)
            textToAnimate->text = hm::FormatNumber(newValue, NumberFormat);
        return;
    }
    CountingSequence = StartCoroutine(CountText(newValue));
}

hm::Task NumberCounter::CountText(int newValue) {
    // Runs up to its first wait inside SetValue, before the new value is stored: `_value` is still
    // the value counted from.
    const float wait = CountFPS > 0 ? 1.0f / static_cast<float>(CountFPS) : 0.0f;
    long long previous = _value;
    const long long distance = static_cast<long long>(newValue) - previous;
    const double updates = CountFPS * static_cast<double>(Duration);
    // A counter set to make no updates jumps to the value in one.
    const double exactStep =
        updates > 0 ? static_cast<double>(distance) / updates : static_cast<double>(distance);
    const long long step =
        static_cast<long long>(exactStep >= 0 ? std::ceil(exactStep) : std::floor(exactStep));
    if (!textToAnimate) textToAnimate = GetComponent<hm::Text>();

    if (previous < newValue) {
        while (previous < newValue) {
            previous += step;
            if (previous > newValue) previous = newValue;
            if (textToAnimate) textToAnimate->text = hm::FormatNumber(previous, NumberFormat);
            co_await hm::WaitForSecondsRealtime(wait);
        }
    } else if (previous > newValue) {
        while (previous > newValue) {
            previous += step;
            if (previous < newValue) previous = newValue;
            if (textToAnimate) textToAnimate->text = hm::FormatNumber(previous, NumberFormat);
            co_await hm::WaitForSecondsRealtime(wait);
        }
    }
}

void NumberCounter::Reflect(hm::ClassBuilder<NumberCounter>& c) {
    c.field(HM_NAME(NumberCounter, textToAnimate))
        .field(HM_NAME(NumberCounter, CountFPS))
        .field(HM_NAME(NumberCounter, Duration))
        .field(HM_NAME(NumberCounter, NumberFormat))
        .field(HM_NAME(NumberCounter, _value))
        .property(
            "Value", [](NumberCounter& n) { return n.Value(); },
            [](NumberCounter& n, int v) { n.SetValue(v); });
}
HM_REGISTER_CLASS(NumberCounter)
