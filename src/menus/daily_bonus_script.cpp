#include "menus/daily_bonus_script.h"

#include <optional>
#include <utility>

#include "platform/app.h"
#include "platform/preference_store.h"
#include "state/saved_progress.h"

const std::array<int, BB_DailyBonusScript::kDays> BB_DailyBonusScript::kRewards = {
    100,   200,   500,    800,    1000,   1500,  2000,  3000,   5000,   10000,
    25000, 50000, 100000, 150000, 200000, 25000, 50000, 100000, 150000, 200000,
    25000, 50000, 100000, 150000, 200000, 25000, 50000, 100000, 150000, 200000};

namespace {
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

void StampNow() {
    hm::PreferenceStore::SetString("PlayDate", hm::Clock::Now().ToText());
}

// The stored time of the last calendar step, or nothing when there is none or it cannot be read.
std::optional<hm::DateTime> LastStep() {
    if (!hm::PreferenceStore::HasKey("PlayDate")) return std::nullopt;
    const std::string text = hm::PreferenceStore::GetString("PlayDate");
    auto parsed = hm::DateTime::Parse(text);
    if (!parsed)
        hm::Debug::LogError("Daily bonus: PlayDate \"" + text +
                            "\" is not a date-time; starting again from now");
    return parsed;
}

template <int... D>
void AddDays(hm::ClassBuilder<BB_DailyBonusScript>& c, std::integer_sequence<int, D...>) {
    (c.property(
         "day" + std::to_string(D + 1), [](BB_DailyBonusScript& s) { return s.days[D]; },
         [](BB_DailyBonusScript& s, hm::Ref<hm::SpriteWidget> tile) { s.days[D] = tile; }),
     ...);
    (c.op("DailyBonus" + std::to_string(D + 1), &BB_DailyBonusScript::DailyBonus<D + 1>), ...);
}
}  // namespace

void BB_DailyBonusScript::Update() {
    dayCheck();
}

void BB_DailyBonusScript::dayCheck() {
    auto last = LastStep();
    if (!last) {
        // First step ever, or a stored time that cannot be read: an unreadable one is replaced so the
        // calendar never sticks.
        StampNow();
        return;
    }
    // Whole days, truncated toward zero: negative when the clock went back.
    const int64_t elapsed = hm::Clock::Now().ToSeconds() - last->ToSeconds();
    int64_t d = elapsed / kSecondsPerDay;
    if (elapsed < -kSecondsPerDay) {
        // A step stamped more than a day ahead of the clock was taken while the clock was wrong
        // (set to 2099, say); waiting for it would lock the calendar for years. Today counts as a
        // new day once, and the stamp comes back to the clock.
        hm::Debug::LogError("Daily bonus: PlayDate \"" + last->ToText() +
                            "\" lies ahead of the clock; taken as a clock that went back");
        d = 1;
    }
    if (d <= 0) return;
    SlidePanel(true);
    if (d == 1) {
        // Before the first claim (0) and after day 30 (31) the calendar offers day 1, so no tile can
        // be claimed out of turn.
        const int due = hm::PreferenceStore::GetInt("BONUSDAY");
        OfferOnly(due >= 1 && due <= kDays ? due : 1);
    } else {
        // A day was missed: start again at day 1; "BONUSDAY" moves when day 1 is claimed.
        OfferOnly(1);
    }
    StampNow();
}

void BB_DailyBonusScript::OfferOnly(int day) {
    for (int n = 1; n <= kDays; ++n) {
        hm::Ref<hm::SpriteWidget>& tile = days[static_cast<size_t>(n - 1)];
        if (!tile) continue;
        if (n == day) {
            if (auto* mark = tile->gameObject().GetComponent<hm::RotationTween>()) mark->PlayForward();
        } else {
            tile->colliderEnabled = false;
        }
    }
}

void BB_DailyBonusScript::SlidePanel(bool in) {
    if (!dailyBonusPanel) return;
    if (auto* slide = dailyBonusPanel->gameObject().GetComponent<hm::PositionTween>()) {
        if (in)
            slide->PlayForward();
        else
            slide->PlayReverse();
    }
}

void BB_DailyBonusScript::Claim(int day) {
    AddToBalance("Currency", kRewards[static_cast<size_t>(day - 1)]);
    SlidePanel(false);
    hm::PreferenceStore::SetInt("BONUSDAY", day + 1);
}

void BB_DailyBonusScript::CloseThisPanel() {
    SlidePanel(false);
}

void BB_DailyBonusScript::Reflect(hm::ClassBuilder<BB_DailyBonusScript>& c) {
    c.field(HM_NAME(BB_DailyBonusScript, dailyBonusPanel));
    AddDays(c, std::make_integer_sequence<int, kDays>{});
    c.op(HM_NAME(BB_DailyBonusScript, dayCheck)).op(HM_NAME(BB_DailyBonusScript, CloseThisPanel));
}
HM_REGISTER_CLASS(BB_DailyBonusScript)
