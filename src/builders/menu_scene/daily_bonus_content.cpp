// The daily-bonus panel: a sprite that slides in from below the screen, thirty day tiles with their
// amounts (each turning a little when it is the day that is due) and a close button.
#include "builders/menu_scene/menu_scene.h"
#include "builders/ui/icons.h"
#include "builders/ui/ui_builder.h"
#include "menus/daily_bonus_look.h"
#include "menus/daily_bonus_script.h"
#include "platform/widgets.h"

namespace menu_content {
namespace {
// Far enough to clear the screen: the panel is 900 high, so at 1200 its near edge is 750 from the
// middle, past the 540 of a 1080-high layout.
constexpr hm::Vec3 kOffScreen{0, 1200, 0};
constexpr int kColumns = 10;

hm::SpriteWidget* Sprite(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                         hm::Color color) {
    auto* sprite = ui::Rect(name, parent, anchor, size)->AddComponent<hm::SpriteWidget>();
    sprite->color = color;
    return sprite;
}
}  // namespace

// Needs no MenuScene, because the panel has a canvas of its own and refers to no other menu part.
void BuildDailyBonus() {
    hm::GameObject* canvas = ui::ScreenCanvas("DailyBonusCanvas", hm::kModalCanvasOrder);
    // Dims the menu behind the panel (and takes its presses) while the panel is in.
    hm::GameObject* backdrop =
        ui::Hidden(ui::Panel("DailyBonusBackdrop", canvas, {0.5f, 0.5f}, {1920, 1080}, {0, 0, 0, 0}));
    // Made after the backdrop so that it lies over it.
    hm::SpriteWidget* panel =
        Sprite("DailyBonusPanel", canvas, {0.5f, 0.5f}, {1700, 900}, {0.1f, 0.12f, 0.2f, 1});
    panel->sprite = "panel";
    auto* slide = panel->gameObject().AddComponent<hm::PositionTween>();
    slide->from = kOffScreen;
    slide->to = {0, 0, 0};
    slide->duration = 0.4f;
    // Rests where the slide starts; left at the centre, the active panel would cover the menu at
    // load.
    panel->transform().localPosition = kOffScreen;
    auto* calendar = panel->gameObject().AddComponent<BB_DailyBonusScript>();
    calendar->dailyBonusPanel = panel;

    ui::Label("DailyBonusTitle", &panel->gameObject(), {0.5f, 0.07f}, ui::kOneLine,
              std::string(icon::kGift) + "  DAILY BONUS", 60);
    auto* look = canvas->AddComponent<DailyBonusLook>();
    look->calendar = calendar;
    look->backdrop = backdrop->GetComponent<hm::Image>();
    look->balanceLabel = ui::Label("BonusBalance", &panel->gameObject(), {0.5f, 0.13f}, ui::kOneLine, "", 30);
    look->balanceLabel->color = {1, 0.85f, 0.4f, 1};
    for (int day = 1; day <= BB_DailyBonusScript::kDays; ++day) {
        const int slot = day - 1;
        // The slot counts from 0 and fills rows of ten: day 1 is at (0.07, 0.25), day 10 at
        // (0.925, 0.25), day 11 wraps to (0.07, 0.49) and day 30 ends at (0.925, 0.73), above the
        // close button.
        const hm::Vec2 at{0.07f + 0.095f * static_cast<float>(slot % kColumns),
                          0.25f + 0.24f * static_cast<float>(slot / kColumns)};
        // Wide enough for "200,000" at a phone's smallest legible size.
        hm::SpriteWidget* tile = Sprite("day" + std::to_string(day), &panel->gameObject(), at, {154, 170},
                                        {0.95f, 0.75f, 0.2f, 1});
        tile->sprite = "bonus_tile";
        // The handler's name carries the day, not the slot: slot 6 asks for "DailyBonus7".
        ui::Wire(tile->onPress, tile->gameObject().name(), calendar, "DailyBonus" + std::to_string(day));
        // Each tile gets the tween, since nothing here knows which day is due.
        auto* mark = tile->gameObject().AddComponent<hm::RotationTween>();
        mark->to = {0, 0, 8};
        mark->duration = 0.3f;
        ui::Label("DayText", &tile->gameObject(), {0.5f, 0.25f}, ui::kOneLine, "Day " + std::to_string(day),
                  28);
        // Rewards are indexed from 0, so day 1 shows kRewards[0].
        ui::Label("AmountText", &tile->gameObject(), {0.5f, 0.7f}, ui::kOneLine,
                  hm::FormatN0(BB_DailyBonusScript::kRewards[static_cast<size_t>(slot)]), 26);
        hm::Text* tick =
            ui::Label("TickText", &tile->gameObject(), {0.82f, 0.1f}, ui::kOneLine, icon::kCheck, 30);
        tick->gameObject().SetActive(false);
        // Assigned by index, not appended, so days must already have room for kDays entries; day
        // 30 goes into days[29].
        calendar->days[static_cast<size_t>(slot)] = tile;
    }
    ui::Button("CloseThisPanel", &panel->gameObject(), {0.5f, 0.93f}, {300, 90}, "CLOSE", calendar,
               "CloseThisPanel", ui::kMenuButton);
}

}  // namespace menu_content
