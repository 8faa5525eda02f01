/*
 * Repaints the bonus calendar every frame from state kept elsewhere. Update finds the due tile by
 * its tween direction, reads the saved bonus day, and lets StateOf turn both into a look for each
 * tile. Nothing here changes the saved progress, and without a calendar nothing is painted.
 */
#include "menus/daily_bonus_look.h"

#include <cmath>

#include "platform/preference_store.h"
#include "platform/time.h"
#include "platform/widgets.h"

namespace {
constexpr hm::Color kClaimable{1.0f, 0.78f, 0.18f, 1};
constexpr hm::Color kClaimed{0.2f, 0.62f, 0.32f, 1};
constexpr hm::Color kWaiting{0.2f, 0.25f, 0.36f, 1};
constexpr hm::Color kDarkText{0.1f, 0.08f, 0.04f, 1};
constexpr hm::Color kLightText{0.92f, 0.94f, 0.97f, 1};
constexpr float kBackdropAlpha = 0.7f;

void PaintLabels(hm::GameObject& tile, hm::Color text, bool claimed) {
    for (hm::GameObject* child : tile.children()) {
        // The tick is matched by name first, so it is shown or hidden but never recoloured.
        if (child->name() == "TickText") {
            child->SetActive(claimed);
        } else if (auto* label = child->GetComponent<hm::Text>()) {
            label->color = text;
        }
    }
}
}  // namespace

DailyBonusLook::DayState DailyBonusLook::StateOf(int day, int bonusDay, int markedDay) {
    if (day == markedDay) return DayState::Claimable;
    // A marked day overrides the saved one. With 5 marked, days 1-4 are claimed and 6 onward wait;
    // with none marked and 4 saved, days 1-3 are claimed. A saved 0 leaves every day waiting, and
    // 31 makes all thirty claimed.
    const int next = markedDay > 0 ? markedDay : bonusDay;
    return next >= 1 && day < next ? DayState::Claimed : DayState::Waiting;
}

void DailyBonusLook::Update() {
    if (!calendar) return;
    const int bonusDay = hm::PreferenceStore::GetInt("BONUSDAY");
    // Swings between 0.94 and 1.06, about once a second, on unscaled time.
    const float pulse = 1 + 0.06f * std::sin(static_cast<float>(hm::Time::unscaledTime()) * 6.0f);
    auto marked = [](const hm::SpriteWidget* tile) {
        const auto* tween = tile ? tile->gameObject().GetComponent<hm::RotationTween>() : nullptr;
        return tween && tween->direction() == hm::TweenDirection::Forward;
    };
    int markedDay = 0;
    // The search stops at the first tile whose tween runs forward; 0 means none is due.
    for (int day = 1; day <= BB_DailyBonusScript::kDays && markedDay == 0; ++day)
        if (marked(calendar->days[static_cast<size_t>(day - 1)].get())) markedDay = day;
    for (int day = 1; day <= BB_DailyBonusScript::kDays; ++day) {
        hm::SpriteWidget* tile = calendar->days[static_cast<size_t>(day - 1)].get();
        if (!tile) continue;
        const DayState state = StateOf(day, bonusDay, markedDay);
        tile->color = state == DayState::Claimable ? kClaimable
                      : state == DayState::Claimed ? kClaimed
                                                   : kWaiting;
        // The colour is assigned afresh above each frame, so this fading does not linger once the
        // tile's state changes.
        if (!tile->colliderEnabled && state == DayState::Waiting) tile->color.a = 0.7f;
        const float scale = state == DayState::Claimable ? pulse : 1.0f;
        tile->transform().localScale = {scale, scale, 1};
        PaintLabels(tile->gameObject(), state == DayState::Claimable ? kDarkText : kLightText,
                    state == DayState::Claimed);
    }
    if (balanceLabel)
        balanceLabel->text = "BONUS BALANCE  " + hm::FormatN0(hm::PreferenceStore::GetInt("Currency"));
    if (backdrop) {
        const hm::SpriteWidget* panel = calendar->dailyBonusPanel.get();
        const auto* slide = panel ? panel->gameObject().GetComponent<hm::PositionTween>() : nullptr;
        const float in = slide ? slide->progress() : 0;
        // Dimming follows the slide: halfway in, alpha is 0.7 * 0.5 = 0.35. With no panel or tween
        // it is 0 and the backdrop is hidden.
        backdrop->color.a = kBackdropAlpha * in;
        backdrop->gameObject().SetActive(in > 0.01f);
    }
}

void DailyBonusLook::Reflect(hm::ClassBuilder<DailyBonusLook>& c) {
    c.field("calendar", &DailyBonusLook::calendar)
        .field("balanceLabel", &DailyBonusLook::balanceLabel)
        .field("backdrop", &DailyBonusLook::backdrop);
}
HM_REGISTER_CLASS(DailyBonusLook)
