/*
 * Turns the controller's timer fill into a clock text and a last-seconds warning, anew each frame.
 * Update takes the fill from General, converts it with SecondsLeft and Clock, then derives the
 * warning state, which drives both the tick sound and the colours.
 */
#include "gameplay/controller/time_left.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameplay/controller/general.h"
#include "platform/app.h"

namespace {
constexpr hm::Color kWarningRed{1.0f, 0.2f, 0.15f, 1};
constexpr hm::Color kCalmText{1, 1, 1, 1};
constexpr float kPulsesPerSecond = 2;
}  // namespace

// Fill divided by the drain per frame gives frames, and frames divided by the rate give seconds; a
// rate below 1 counts as 1, which avoids dividing by zero.
float TimeLeft::SecondsLeft(float fill, float framesPerSecond) {
    return std::max(0.0f, fill) / General::kTimerDrainPerFrame / std::max(1.0f, framesPerSecond);
}

std::string TimeLeft::Clock(float seconds) {
    // The small deduction absorbs float error: 5.0002 shows 5 seconds, not 6, while 124.3 still
    // rounds up to 2:05.
    const int whole = static_cast<int>(std::ceil(std::max(0.0f, seconds) - 1e-3f));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

void TimeLeft::Update() {
    General* g = General::Existing();
    if (!g) return;
    // Kept once, before the first tint, or a pulsed red would become the base colour.
    if (timerBar && !colorKept_) {
        barColor_ = timerBar->color;
        colorKept_ = true;
    }
    // The frames the timer counts come at the rate the game asks for.
    const int fps = hm::Application::targetFrameRate();
    const float seconds = SecondsLeft(g->GamePlayTimer, static_cast<float>(fps > 0 ? fps : 30));
    if (secondsLabel) secondsLabel->text = Clock(seconds);
    warning_ = g->Timer && seconds > 0 && seconds <= warningSeconds;
    if (warning_) {
        // Each whole second that starts ticks once.
        const int second = static_cast<int>(std::ceil(seconds));
        if (second != lastTick_ && tickSource && tick) tickSource->PlayOneShot(tick);
        lastTick_ = second;
    } else {
        // No running second equals -1, so the next warning ticks on its first frame.
        lastTick_ = -1;
    }
    // The pulse is 1 at whole and half seconds left and 0 midway, as at 10.25; outside the warning
    // 0 gives the bar its own colour back.
    const float pulse = warning_ ? 0.5f + 0.5f * std::cos(seconds * kPulsesPerSecond * 6.2831853f) : 0.0f;
    auto mix = [pulse](hm::Color a, hm::Color b) {
        return hm::Color{a.r + (b.r - a.r) * pulse, a.g + (b.g - a.g) * pulse, a.b + (b.b - a.b) * pulse,
                         a.a + (b.a - a.a) * pulse};
    };
    if (timerBar && colorKept_) timerBar->color = mix(barColor_, kWarningRed);
    if (secondsLabel) secondsLabel->color = warning_ ? mix(kWarningRed, kCalmText) : kCalmText;
}

void TimeLeft::Reflect(hm::ClassBuilder<TimeLeft>& c) {
    c.field(HM_NAME(TimeLeft, secondsLabel))
        .field(HM_NAME(TimeLeft, timerBar))
        .field(HM_NAME(TimeLeft, tickSource))
        .field(HM_NAME(TimeLeft, warningSeconds))
        .property("warning", [](TimeLeft& t) { return t.warning(); });
}
HM_REGISTER_CLASS(TimeLeft)
