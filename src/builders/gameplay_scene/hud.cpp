// The gameplay HUD: the objective panel, the driving HUD with its bars and control buttons, the pause
// menu, the outcome panels and the reward panels, each button wired to its operation of General.
#include "builders/gameplay_scene/gameplay_scene.h"
#include "builders/ui/icons.h"
#include "builders/ui/settings_panel.h"
#include "builders/ui/ui_builder.h"
#include "gameplay/cameras/driving_view_switch.h"
#include "gameplay/controller/fail_reason.h"
#include "gameplay/controller/general.h"
#include "gameplay/controller/number_counter.h"
#include "gameplay/controller/speedometer.h"
#include "gameplay/controller/time_left.h"
#include "gameplay/goals/objective_beacon.h"
#include "menus/settings_script.h"
#include "platform/minimap.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "platform/widgets.h"

using ui::Bar;
using ui::Button;
using ui::Hidden;
using ui::Label;
using ui::Panel;
using ui::Rect;

namespace {
// Caption size shared by the icon buttons, the pedals, the engine-stop button and the blinkers, so
// changing it resizes all of those glyphs together.
constexpr float kIconSize = 56;
constexpr ui::ButtonLook kIconButton = ui::WithCaptionSize(ui::kHudButton, kIconSize);

// The button builder returns the component, while General's fields and SetActive work on the
// object that owns it. The pointer is dereferenced unchecked, so it must not be null.
hm::GameObject* Go(hm::Button* b) {
    return &b->gameObject();
}

// A button with an "on" and an "off" look: each look is a button of its own, lit when on.
void Toggle(General* g, hm::GameObject* parent, const char* name, const char* caption, hm::Vec2 anchor,
            hm::Ref<hm::GameObject>& on, const char* turnOff, hm::Ref<hm::GameObject>& off,
            const char* turnOn) {
    // Both looks fill this group at the same anchor and size, so they cover each other exactly and
    // one must be hidden whenever the other shows.
    hm::GameObject* group = Rect(name, parent, anchor, {120, 120});
    // The lit look carries the turn-off operation and the dim look below carries the turn-on one:
    // a press undoes the state that the pressed look stands for.
    on = Go(
        Button(std::string(name) + "On", group, {0.5f, 0.5f}, {120, 120}, caption, g, turnOff, kIconButton));
    on->GetComponent<hm::Image>()->color = {1, 0.9f, 0.2f, 1};
    off = Go(
        Button(std::string(name) + "Of", group, {0.5f, 0.5f}, {120, 120}, caption, g, turnOn, kIconButton));
    off->GetComponent<hm::Image>()->color = {0.45f, 0.45f, 0.5f, 1};
    // The group starts switched off, with the dim look left as the visible one.
    on->SetActive(false);
}

// An indicator button keeps its look, a dashboard's green blinker on a dark face so that it never
// reads as a steering arrow; a lamp strip under it lights while the indicator blinks.
void IndicatorButton(General* g, hm::GameObject* parent, const char* name, const char* caption,
                     hm::Vec2 anchor, hm::Ref<hm::GameObject>& offLook, hm::Ref<hm::GameObject>& onLook,
                     const char* op) {
    constexpr ui::ButtonLook kBlinker{{0.12f, 0.14f, 0.18f, 0.9f}, {0.3f, 0.9f, 0.35f, 1}, kIconSize, false};
    offLook = Go(Button(name, parent, anchor, {120, 120}, caption, g, op, kBlinker));
    // The strip is a child of the button, so it shows in addition to offLook, not instead of it.
    // Deactivating offLook would take the strip away with it.
    onLook = Hidden(Panel(std::string(name) + "On", offLook.get(), {0.5f, 1.0f}, {120, 16}, {1, 0.6f, 0, 1}));
    onLook->transform().localPosition = {0, 14, 0};
}

// A control-scheme button: pressing either look chooses the scheme.
void SchemeButton(General* g, hm::GameObject* parent, const char* name, float x,
                  hm::Ref<hm::GameObject>& selected, hm::Ref<hm::GameObject>& unselected, const char* op) {
    // x is an offset from the row's centre. With buttons 220 wide placed at -240, 0 and 240,
    // neighbours stand 20 apart and the outer edges reach 350 to each side, exactly filling the
    // 700-wide row.
    hm::GameObject* group = Rect(name, parent, {0.5f, 0.5f}, {220, 100}, {x, 0});
    // The name doubles as the caption, so renaming a scheme also changes what the player reads.
    // Both looks stay active here; this helper does not pick the chosen one.
    selected = Go(Button(std::string(name) + "Selected", group, {0.5f, 0.5f}, {220, 100}, name, g, op));
    selected->GetComponent<hm::Image>()->color = {0.2f, 0.8f, 0.3f, 1};
    unselected = Go(Button(std::string(name) + "UnSelected", group, {0.5f, 0.5f}, {220, 100}, name, g, op));
}

// An amount label with a NumberCounter on the same object as its text. The complete panel's two
// amounts use it; the game-over total is a plain label.
hm::Text* CountingLabel(const char* name, hm::GameObject* parent, hm::Vec2 anchor) {
    hm::Text* label = Label(name, parent, anchor, {500, 80}, "0", 48);
    label->gameObject().AddComponent<NumberCounter>();
    return label;
}

// The pedals get a canvas of their own directly under the HUD root, beside mainPanel and not
// inside it. Hiding mainPanel therefore leaves them showing, and driveCanvas has to be switched
// separately.
void BuildDrivingControls(General* g, hm::GameObject* hudRoot) {
    hm::GameObject* obj = Rect("driveCanvas", hudRoot, {0.5f, 0.5f}, {1920, 1080});
    g->driveCanvas = obj->AddComponent<hm::Canvas>();
    obj->AddComponent<hm::MobileControls>();
    // Builds a plain coloured panel with a glyph and wires no operation to it, unlike the HUD's
    // buttons. The panel is returned for a caller that needs to keep it, as the brake does.
    auto pedal = [&](const char* name, hm::Vec2 anchor, hm::Vec2 size, hm::Color color, const char* glyph) {
        hm::GameObject* p = Panel(name, obj, anchor, size, color);
        Label("Caption", p, {0.5f, 0.5f}, size, glyph, kIconSize)->color = {1, 1, 1, 0.9f};
        return p;
    };
    // Anchors are fractions of the parent. At the 1920 design width the gas pedal's centre is at
    // 1785.6 and its left edge at 1705.6; the brake's right edge is at 1673.6, which leaves a gap
    // of 32 between them.
    pedal("Gas", {0.93f, 0.8f}, {160, 240}, {0.2f, 0.7f, 0.2f, 0.8f}, icon::kGas);
    pedal("Left", {0.07f, 0.85f}, {160, 160}, {0.35f, 0.38f, 0.45f, 0.75f}, icon::kSteerLeft);
    pedal("Right", {0.17f, 0.85f}, {160, 160}, {0.35f, 0.38f, 0.45f, 0.75f}, icon::kSteerRight);
    // The steering-wheel mode's wheel, dragged sideways to turn; it stands where the arrows do.
    Panel("SteeringWheel", obj, {0.17f, 0.78f}, {320, 320}, {0.25f, 0.27f, 0.32f, 0.9f});
    g->BrakeButton = pedal("BrakeButton", {0.83f, 0.85f}, {160, 160}, {0.8f, 0.2f, 0.2f, 0.8f}, icon::kBrake);
}

// Bottom centre, between the steering controls and the pedals: speed, gear and the engine.
void BuildSpeedometer(hm::GameObject* main) {
    // The Speedometer component sits on the dial itself and is handed each label it drives, so a
    // new gauge needs both a label here and a field there.
    hm::GameObject* dial = Panel("Speedometer", main, {0.42f, 0.9f}, {340, 160}, {0.05f, 0.07f, 0.1f, 0.8f});
    auto* gauges = dial->AddComponent<Speedometer>();
    gauges->speedLabel = Label("SpeedText", dial, {0.36f, 0.4f}, {200, 90}, "0", 72);
    Label("SpeedUnit", dial, {0.36f, 0.82f}, {200, 40}, "km/h", 28)->color = {0.7f, 0.74f, 0.8f, 1};
    hm::GameObject* gearBox = Panel("GearBox", dial, {0.8f, 0.32f}, {80, 70}, {0.15f, 0.17f, 0.22f, 1});
    gauges->gearLabel = Label("GearText", gearBox, {0.5f, 0.5f}, {80, 70}, "N", 48);
    gauges->engineLabel = Label("EngineIcon", dial, {0.8f, 0.76f}, {80, 60}, icon::kEngine, 40);
    // The hint hangs from the main panel and not from the dial, which places it near the middle of
    // the screen. It starts hidden and is passed to the Speedometer below.
    hm::GameObject* hint =
        Hidden(Panel("EngineOffHint", main, {0.5f, 0.66f}, {760, 90}, {0.9f, 0.55f, 0.1f, 0.95f}));
    Label("Text", hint, {0.5f, 0.5f}, {720, 80},
          std::string(icon::kEngine) + "  Start the engine first (Enter)", 38)
        ->color = {0.08f, 0.08f, 0.1f, 1};
    gauges->engineOffHint = hint;
}

// Fills most of General's HUD fields, mainPanel and Minimap among them, which BuildGameplayHud and
// BuildGoalDistance read afterwards, so it has to run before them. The panel starts hidden, and
// everything parented to it stays out of sight until it is shown.
void BuildMainPanel(General* g, hm::GameObject* hudRoot) {
    hm::GameObject* main = Hidden(Rect("mainPanel", hudRoot, {0.5f, 0.5f}, {1920, 1080}));
    g->mainPanel = main;
    Label("TimeCaption", main, {0.5f, 0.03f}, {300, 40}, "TIME", 28);
    g->GamePlayTimerBar = Bar("GamePlayTimerBar", main, {0.5f, 0.07f}, {600, 30}, {0.2f, 0.8f, 1, 1});
    // TimeLeft is given the bar already stored in General, so the bar has to be built first; both
    // then refer to the same timer.
    auto* timeLeft = main->AddComponent<TimeLeft>();
    timeLeft->timerBar = g->GamePlayTimerBar;
    // Placed 370 to the right of the bar's centre. The bar reaches 300 and the label's left half
    // takes 65, so the text box begins 5 past the bar's end.
    timeLeft->secondsLabel =
        Label("TimeLeftText", main, {0.5f + 370.0f / 1920, 0.07f}, {130, 50}, "0:00", 38);
    timeLeft->tickSource = main->AddComponent<hm::AudioSource>();
    timeLeft->tick = hm::MakeClip("TimeTick", 0.08f);
    // The caption is a sibling of the bar, not its child, so hiding one does not hide the other.
    // General holds both.
    g->healthCaption = Label("HealthCaption", main, {0.12f, 0.03f}, {300, 40}, "HEALTH", 28);
    g->healthBar = Bar("healthBar", main, {0.12f, 0.07f}, {300, 30}, {0.9f, 0.2f, 0.2f, 1});
    Button("PauseButton", main, {0.953f, 0.08f}, {110, 110}, icon::kPause, g, "PauseButton", kIconButton);

    hm::GameObject* schemes = Rect("ControlSchemes", main, {0.5f, 0.16f}, {700, 100});
    SchemeButton(g, schemes, "Buttons", -240, g->ButtonsSelected, g->ButtonsUnSelected, "ButtonsControl");
    SchemeButton(g, schemes, "Tilt", 0, g->TiltSelected, g->TiltUnSelected, "TiltControl");
    SchemeButton(g, schemes, "Steering", 240, g->SteeringSelected, g->SteeringUnSelected, "SteerControl");
    // An empty marker on the same anchor as the BrakeButton pedal in BuildDrivingControls. If the
    // pedal's place changes there, change this one with it.
    g->BrakeButtonPos = Rect("BrakeButtonPos", main, {0.83f, 0.85f}, {10, 10});

    // Start and stop have separate places, 0.14 of the height apart (about 151 at 1080) for
    // buttons 100 high, so they do not overlap even when both are active, as they are here.
    g->EngineStart = Go(Button("EngineStart", main, {0.72f, 0.9f}, {140, 100}, icon::kEngine, g,
                               "EngineStartButton", kIconButton));
    // Put together by hand because its press event belongs to a SpriteWidget rather than to the
    // HUD's usual button. That is why the wiring and the caption are separate steps.
    hm::GameObject* stop = Panel("EngineStop", main, {0.72f, 0.76f}, {140, 100}, {0.8f, 0.1f, 0.1f, 1});
    ui::Wire(stop->AddComponent<hm::SpriteWidget>()->onPress, "EngineStop", g, "EngineStopButton");
    Label("Caption", stop, {0.5f, 0.5f}, {140, 100}, icon::kStop, kIconSize);
    g->EngineStop = stop;

    // The lamps' column stands left of the steering wheel, which sits right of it in every shape.
    hm::GameObject* lights = Rect("Lights", main, {0.045f, 0.45f}, {130, 600});
    // The four lamp buttons stand 0.25 of the column apart, which is 150 of its 600, so buttons
    // 120 high leave gaps of 30. A fifth would need a new spacing.
    Toggle(g, lights, "Headlight", icon::kHeadlights, {0.5f, 0.12f}, g->HeadlightSpriteOn,
           "HeadlightOfButton", g->HeadlightSpriteOf, "HeadlightOnButton");
    // Operations are passed as plain text, so a misspelling here would still compile. Keep the
    // spelling in step with the operation's name in General.
    Toggle(g, lights, "Hazard", icon::kHazard, {0.5f, 0.37f}, g->HazardSpriteOn, "HazaradOfButton",
           g->HazardSpriteOf, "HazardOnButton");
    // Here the off look comes before the on look, the reverse of Toggle's order. Both parameters
    // have the same type, so swapping them compiles without complaint.
    IndicatorButton(g, lights, "LeftIndicator", icon::kBlinkLeft, {0.5f, 0.62f}, g->LeftIndicatorSpriteOf,
                    g->LeftIndicatorSpriteOn, "LeftIndicatorOnOfButton");
    IndicatorButton(g, lights, "RightIndicator", icon::kBlinkRight, {0.5f, 0.87f}, g->RightIndicatorSpriteOf,
                    g->RightIndicatorSpriteOn, "RightIndicatorOnOfButton");
    Button("Horn", main, {0.62f, 0.9f}, {120, 100}, icon::kHorn, g, "HornOn", kIconButton);
    Button("FreeCash", main, {0.87f, 0.08f}, {110, 110}, icon::kCash, g, "FreeCashButton", kIconButton);
    // Goal zones add their listeners to this button and decide when it matters.
    hm::GameObject* fillNow = Panel("FillNowButton", main, {0.5f, 0.75f}, {260, 100}, {0.1f, 0.6f, 0.9f, 1});
    // A bare button with no operation of General attached. PutFillNowInFillingPanel can later move
    // it under the filling panel, with a new anchor, after which it shows and hides with that
    // panel.
    fillNow->AddComponent<hm::Button>();
    Label("Caption", fillNow, {0.5f, 0.5f}, {260, 100}, "FILL NOW", 30);
    g->FillNowButton = fillNow;
    BuildSpeedometer(main);

    // Part of the driving HUD: it goes with it (objective, pause, outcome) whatever its own flag says.
    hm::GameObject* minimap = Rect("Minimap", main, {0.88f, 0.32f}, {360, 360});
    // BuildGameplayHud fetches this component back through General's Minimap to hand it to the
    // settings, so it must stay on this very object.
    minimap->AddComponent<hm::MinimapDisplay>();
    g->Minimap = minimap;
}

// Under the minimap: how far the beacon's goal is. It hangs from the minimap's lower edge, so it
// stays under it on every screen shape (placed on the HUD's own panel it floated free on a tablet).
void BuildGoalDistance(GameplayScene& scene) {
    // Without a beacon there is no distance to show and the box is left out. The beacon must
    // therefore be in the scene before the HUD is built, or the readout is silently missing.
    if (!scene.beacon) return;
    // An anchor beyond 1 lies outside the parent: 1.09 of 360 is 392.4, and less half the box's
    // height of 56 its top is at 364.4, just below the minimap's edge.
    hm::GameObject* box = Panel("GoalDistance", scene.general->Minimap.get(), {0.5f, 1.09f}, {240, 56},
                                {0.05f, 0.07f, 0.1f, 0.8f});
    hm::Text* text = Label("DistanceText", box, {0.5f, 0.5f}, {240, 56}, "", 36);
    text->color = {1.0f, 0.82f, 0.3f, 1};
    scene.beacon->distanceLabel = text;
    scene.beacon->distancePanel = box;
    scene.beacon->shownWith = scene.general->Minimap;
}

// The objective panel is left visible while mainPanel starts hidden, so the HUD opens on the
// objective. Its two texts are empty until the level's name and objective are filled in.
void BuildObjectivePanel(General* g, hm::GameObject* hudRoot) {
    g->mainContainer = Rect("mainContainer", hudRoot, {0.5f, 0.5f}, {1920, 1080});
    g->damageContaner = Hidden(Rect("damageContaner", hudRoot, {0.5f, 0.5f}, {900, 500}));
    hm::GameObject* objective = Panel("objectiveContaner", hudRoot, {0.5f, 0.5f}, {1100, 600});
    g->objectiveContaner = objective;
    g->LevelNameText = Label("LevelNameText", objective, {0.5f, 0.15f}, {900, 80}, "", 56);
    g->ObjectiveLabel = Label("ObjectiveLabel", objective, {0.5f, 0.5f}, {1000, 300}, "", 36);
    objective->AddComponent<hm::MenuPanel>()->firstFocus =
        Button("ContinueButton", objective, {0.5f, 0.87f}, {300, 100}, "CONTINUE", g, "ContinueButton");
}

// The sliders and buttons keep to the left part of the panel. BuildGameplayHud adds the key list
// and the settings button on the right later, because both need the settings object, which does
// not exist yet.
void BuildPausePanel(General* g, hm::GameObject* hudRoot) {
    hm::GameObject* pause = Hidden(Panel("pausePanel", hudRoot, {0.5f, 0.5f}, {1400, 760}));
    g->pausePanel = pause;
    Label("Title", pause, {0.5f, 0.09f}, {600, 80}, "PAUSED", 56);
    Label("VolumeCaption", pause, {0.14f, 0.25f}, {240, 60}, std::string(icon::kSound) + "  VOLUME", 34);
    g->VolumeSlider = Rect("VolumeSlider", pause, {0.4f, 0.25f}, {380, 40})->AddComponent<hm::Slider>();
    Label("MusicCaption", pause, {0.14f, 0.45f}, {240, 60}, std::string(icon::kMusic) + "  MUSIC", 34);
    g->MusicSlider = Rect("MusicSlider", pause, {0.4f, 0.45f}, {380, 40})->AddComponent<hm::Slider>();
    pause->AddComponent<hm::MenuPanel>()->firstFocus =
        Button("ResumeButton", pause, {0.3f, 0.65f}, {320, 90}, std::string(icon::kPlay) + "  RESUME", g,
               "ResumeButton");
    Button("RestartButton", pause, {0.17f, 0.86f}, {260, 90}, "RESTART", g, "RestartButton");
    Button("MainMenuButton", pause, {0.43f, 0.86f}, {260, 90}, "MENU", g, "MainMenuButton");
}

// Builds the complete, failed and congratulations panels side by side under the HUD root, each
// hidden. Showing one does not hide another, so the code that opens them has to manage that.
void BuildOutcomePanels(General* g, hm::GameObject* hudRoot) {
    hm::GameObject* complete = Hidden(Panel("gameCompletePanel", hudRoot, {0.5f, 0.5f}, {1100, 800}));
    g->gameCompletePanel = complete;
    Label("Title", complete, {0.5f, 0.1f}, {800, 90}, "LEVEL COMPLETE", 60);
    Label("EarnedCaption", complete, {0.3f, 0.3f}, {400, 70}, "EARNED");
    g->EarningsOnCompleteLabel = CountingLabel("EarningsOnCompleteLabel", complete, {0.7f, 0.3f});
    Label("TotalCaption", complete, {0.3f, 0.45f}, {400, 70}, "TOTAL CASH");
    g->TotalEarnedRewardCompleteLabel =
        CountingLabel("TotalEarnedRewardCompleteLabel", complete, {0.7f, 0.45f});
    // Hidden in its own right, as is the button row below: activating the complete panel does not
    // reveal either, and each has to be activated separately.
    g->RewardedButton = Hidden(Go(Button("RewardedButton", complete, {0.5f, 0.62f}, {420, 100},
                                         "DOUBLE REWARD", g, "ViewVideoAdForDoubleReward")));
    hm::GameObject* buttons = Hidden(Rect("CompletePanelButtons", complete, {0.5f, 0.85f}, {1000, 110}));
    g->CompletePanelButtons = buttons;
    Button("RestartCompletePanelButton", buttons, {0.2f, 0.5f}, {260, 100}, "RESTART", g,
           "RestartCompletePanelButton");
    Button("MainMenuButton", buttons, {0.5f, 0.5f}, {260, 100}, "MENU", g, "MainMenuButton");
    hm::Button* next = Button("NextButton", buttons, {0.8f, 0.5f}, {260, 100}, "NEXT", g, "NextButton");
    g->CompletePanel_NextButton = Go(next);
    // The first focus is a button inside CompletePanelButtons, which starts hidden, so it cannot
    // be seen until that row is shown as well.
    complete->AddComponent<hm::MenuPanel>()->firstFocus = next;
    g->ModeCompleted_Panel =
        Hidden(Panel("ModeCompleted_Panel", complete, {0.5f, 0.2f}, {800, 80}, {0.1f, 0.5f, 0.2f, 1}));
    Label("Text", g->ModeCompleted_Panel.get(), {0.5f, 0.5f}, {800, 80}, "ALL LEVELS OF THIS MODE DONE", 36);

    hm::GameObject* over = Hidden(Panel("gameOverPanel", hudRoot, {0.5f, 0.5f}, {1100, 700}));
    g->gameOverPanel = over;
    Label("Title", over, {0.5f, 0.12f}, {800, 90}, "LEVEL FAILED", 60);
    // The reason starts empty and is handed to the FailReason component on the panel, which needs
    // this label to have somewhere to write.
    hm::Text* reason = Label("FailReasonText", over, {0.5f, 0.26f}, {900, 70}, "", 40);
    reason->color = {1, 0.55f, 0.4f, 1};
    over->AddComponent<FailReason>()->reasonLabel = reason;
    Label("TotalCaption", over, {0.3f, 0.4f}, {400, 70}, "TOTAL CASH");
    g->TotalEarnedRewardOverLabel =
        Label("TotalEarnedRewardOverLabel", over, {0.7f, 0.4f}, {400, 70}, "0", 48);
    over->AddComponent<hm::MenuPanel>()->firstFocus =
        Button("RestartFailButton", over, {0.3f, 0.8f}, {280, 100}, "RESTART", g, "RestartFailButton");
    Button("MainMenuButton", over, {0.7f, 0.8f}, {280, 100}, "MENU", g, "MainMenuButton");

    // Over the complete panel's amounts and buttons, under its title.
    hm::GameObject* congrats =
        Hidden(Panel("congratsPanel", hudRoot, {0.5f, 0.56f}, {1000, 580}, {0.1f, 0.3f, 0.6f, 1}));
    g->congratsPanel = congrats;
    Label("Text", congrats, {0.5f, 0.3f}, {900, 200}, "CONGRATULATIONS! A NEW TANKER IS YOURS", 44);
    Button("CongratsContinue", congrats, {0.35f, 0.8f}, {300, 100}, "GARAGE", g, "CongratsContinue");
    Button("CloseCongratsPanel", congrats, {0.7f, 0.8f}, {240, 100}, "CLOSE", g, "CloseCongratsPanel");
}

// The thanks open over the free-cash offer at its size, so none of the offer shows at their edges.
constexpr hm::Vec2 kFreeCashPanelSize{900, 500};

// The amount is written out in both messages as fixed text. If the reward changes, the offer and
// the thanks both have to be edited.
void BuildRewardPanels(General* g, hm::GameObject* hudRoot) {
    hm::GameObject* freeCash = Hidden(Panel("freeCashPanel", hudRoot, {0.5f, 0.5f}, kFreeCashPanelSize));
    g->freeCashPanel = freeCash;
    Label("Text", freeCash, {0.5f, 0.3f}, {800, 120}, "WATCH A VIDEO FOR 1,000 CASH", 40);
    Button("adcash", freeCash, {0.35f, 0.8f}, {280, 100}, "WATCH", g, "adcash");
    Button("CloseFreeCashButton", freeCash, {0.7f, 0.8f}, {240, 100}, "CLOSE", g, "CloseFreeCashButton");

    hm::GameObject* welDone = Hidden(Panel("welDonePanel", hudRoot, {0.5f, 0.5f}, kFreeCashPanelSize));
    g->welDonePanel = welDone;
    Label("Text", welDone, {0.5f, 0.35f}, {700, 120}, "WELL DONE! 1,000 CASH ADDED", 40);
    Button("CloseWeldoneButton", welDone, {0.5f, 0.8f}, {240, 100}, "OK", g, "CloseWeldoneButton");
}
}  // namespace

// Needs scene.general set, since it is used unchecked. The order matters: the main panel comes
// before the distance box and the camera button, and the pause panel and the settings come before
// the controls that join them.
void BuildGameplayHud(GameplayScene& scene) {
    General* g = scene.general;
    hm::GameObject* root = Rect("HUD", nullptr, {0.5f, 0.5f}, {1920, 1080});
    root->AddComponent<hm::Canvas>();
    scene.hud = root;
    BuildDrivingControls(g, root);
    BuildMainPanel(g, root);
    BuildGoalDistance(scene);
    // Beside the cash and pause buttons, clear of the minimap under them.
    Button("CameraButton", g->mainPanel.get(), {0.786f, 0.08f}, {110, 110}, icon::kCamera,
           scene.cameraViewSwitch, "CycleCameraView", kIconButton);
    BuildObjectivePanel(g, root);
    BuildPausePanel(g, root);
    // The settings panel is a child of the HUD root, not of the pause panel, although the button
    // that opens it sits there. Hiding the pause panel does not hide the settings.
    SettingsScript* settings = ui::SettingsPanel(root, false);
    settings->minimap = g->Minimap->GetComponent<hm::MinimapDisplay>();
    // The keyboard's controls, for a player at a desktop, as the settings have bound them.
    ui::KeysPanel(g->pausePanel.get(), {0.78f, 0.55f}, settings);
    Button("SettingsButton", g->pausePanel.get(), {0.88f, 0.09f}, {240, 80}, "SETTINGS", settings,
           "OpenSettings", ui::kMenuButton);
    BuildOutcomePanels(g, root);
    BuildRewardPanels(g, root);
}
