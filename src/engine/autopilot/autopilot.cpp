#include "engine/autopilot/autopilot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/minimap.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/traffic.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "platform/widgets.h"

namespace hm::autopilot {
namespace {

// A player takes a moment between taps.
constexpr long long kFramesBetweenTaps = 6;
// and lets a new screen settle first.
constexpr long long kFramesAfterLoad = 15;

// A panel that slides in stays shown when it slides away: on screen is where its slide ends.
bool OnScreen(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* slide = o->GetComponent<PositionTween>())
            if (Distance(o->transform().localPosition, slide->to) > 1) return false;
    return obj.activeInHierarchy();
}

Button* ButtonShown(std::string_view name) {
    for (Button* b : FindObjectsOfType<Button>())
        if (b->gameObject().name() == name && b->interactable && b->isActiveAndEnabled() && OnScreen(b->gameObject()))
            return b;
    return nullptr;
}

bool FindShown(std::string_view name) { return ButtonShown(name) != nullptr; }

Image* ImageNamed(std::string_view name) {
    for (Image* i : FindObjectsOfType<Image>(true))
        if (i->gameObject().name() == name) return i;
    return nullptr;
}

}  // namespace

bool Autopilot::Shown(std::string_view name) const {
    GameObject* obj = GameObject::Find(name);
    return obj && obj->activeInHierarchy();
}

bool Autopilot::Press(std::string_view name) {
    if (Button* b = ButtonShown(name)) {
        b->Click();
        if (std::getenv("HM_TRACE")) std::fprintf(stderr, "[%lld] press %s\n", rt_.frameCount, std::string(name).c_str());
        nextActionFrame_ = rt_.frameCount + kFramesBetweenTaps;
        return true;
    }
    return false;
}

void Autopilot::Hands(Axes a) {
    rt_.axes["Horizontal"] = a.horizontal;
    rt_.axes["Vertical"] = a.vertical;
}

void Autopilot::Step() {
    const int scene = SceneManager::ActiveSceneIndex();
    if (scene != sceneSeen_ || (scene == 2 && !gameplayScene_)) {
        sceneSeen_ = scene;
        gameplayScene_ = scene == 2 ? GameObject::Find("General") : nullptr;
        sceneFrame_ = rt_.frameCount;
        levelRunning_ = outcomeSeen_ = false;
        Hands({});
    }
    if (rt_.frameCount - sceneFrame_ < kFramesAfterLoad) return;
    if (scene == 2) {
        InGameplay();
        return;
    }
    Hands({});
    if (rt_.frameCount >= nextActionFrame_ && !finished()) InMenus();
}

void Autopilot::InMenus() {
    // Panels that stand in the way come first, then the road to the level: play, the garage's
    // play, the mode, the level's tile (unless its lock still covers it).
    for (const char* name : {"YesButton", "CloseThisPanel", "NoQuitButton", "StartTutorialButton",
                             "TapToContinueButton", "TutorialContinueButton"})
        if (Press(name)) return;
    const std::string tile = "Level" + std::to_string(level);
    if (FindShown(tile) && !Shown("Lock" + std::to_string(level))) {
        Press(tile);
        return;
    }
    if (FindShown("Level1") || FindShown("Level25")) {
        // The level screen of the other mode: back to the modes.
        Press("LevelsBackButton");
        return;
    }
    if (Press(level <= 24 ? "Mode1Button" : "Mode2Button")) return;
    if (Press("SelectButton")) return;
    Press("PlayButton");
}

void Autopilot::Outcome(bool won) {
    if (outcomeSeen_) return;
    outcomeSeen_ = true;
    LevelResult r;
    r.level = level;
    r.won = won;
    r.seconds = levelRunning_ ? rt_.time - startedAt_ : 0;
    if (Image* health = ImageNamed("healthBar")) r.damage = std::max(0.0f, 1 - health->fill());
    levelRunning_ = false;
    results.push_back(r);
    if (onResult) onResult(r);
    if (won) ++level;
}

void Autopilot::InGameplay() {
    if (Shown("gameCompletePanel")) Outcome(true);
    if (Shown("gameOverPanel")) Outcome(false);
    // The first run's first level ends on the tutorial's own panel.
    if (FindShown("TutorialContinueButton") && levelRunning_) Outcome(true);
    if (outcomeSeen_ || !levelRunning_) Hands({});
    if (rt_.frameCount < nextActionFrame_ || finished()) {
        if (levelRunning_ && !outcomeSeen_) Drive();
        return;
    }
    for (const char* name : {"TapToContinueButton", "StartTutorialButton", "TutorialContinueButton", "CloseCongratsPanel", "CloseWeldoneButton", "CloseFreeCashButton", "RepairWatchButton"})
        if (Press(name)) return;
    if (outcomeSeen_) {
        // After a win Next plays on; after a mode's last level the menu leads to the next mode.
        if (results.back().won) {
            if (!Press("NextButton") && Shown("CompletePanelButtons")) Press("MainMenuButton");
        } else {
            Press("RestartFailButton");
        }
        return;
    }
    if (Press("ContinueButton")) {
        levelRunning_ = true;
        startedAt_ = rt_.time;
        return;
    }
    // Fill Now once the zone's filling panel asks for it, and only until the fill runs.
    Image* filling = ImageNamed("FillingBar");
    if (Shown("FillingSprite") && filling && filling->fill() < 0.01f && Press("FillNowButton")) return;
    if (levelRunning_) Drive();
}

void Autopilot::Drive() {
    CarController* car = CarController::FindInScene();
    auto* canvas = GameObject::Find("driveCanvas");
    Canvas* controls = canvas ? canvas->GetComponent<Canvas>() : nullptr;
    // While a zone holds the truck the driving controls are gone: hands off.
    if (!car || (controls && !controls->enabled())) {
        Hands({});
        return;
    }
    Seen s;
    const Transform& t = car->transform();
    s.position = t.position();
    const Vec3 fwd = t.forward();
    s.yawDegrees = std::atan2(fwd.x, fwd.z) * kRadToDeg;
    s.speed = car->speedKmh() / 3.6f;
    s.withTrailer = false;
    for (TruckTrailer* trailer : FindObjectsOfType<TruckTrailer>())
        if (Distance(trailer->transform().position(), s.position) < 20) s.withTrailer = true;
    for (RouteGuide* route : FindObjectsOfType<RouteGuide>())
        if (route->showing() && !route->route().empty()) s.route = route->route();
    for (TrafficCar* other : FindObjectsOfType<TrafficCar>())
        if (Distance(other->transform().position(), s.position) < 50) s.cars.push_back(other->transform().position());
    for (Pedestrian* p : FindObjectsOfType<Pedestrian>())
        if (Distance(p->transform().position(), s.position) < 50) s.people.push_back(p->transform().position());
    Hands(driver_.Drive(s));
}

std::string DescribeResult(const LevelResult& r) {
    char line[128];
    std::snprintf(line, sizeof line, "level %2d: %s in %.1f s, damage %.1f", r.level, r.won ? "won " : "lost",
                  r.seconds, r.damage);
    return line;
}

int PlayThrough(engine::Runtime& rt, std::ostream& out, int lastLevel, long long maxFrames) {
    Autopilot pilot(rt);
    pilot.lastLevel = lastLevel;
    int won = 0;
    pilot.onResult = [&](const LevelResult& r) {
        out << DescribeResult(r) << std::endl;
        won += r.won ? 1 : 0;
    };
    rt.Launch();
    for (long long f = 0; f < maxFrames && !rt.quitRequested() && !pilot.finished(); ++f) {
        pilot.Step();
        rt.RunFrame();
        // A level lost twice in a row is not going to be won by trying again.
        if (pilot.results.size() >= 2 && !pilot.results.back().won &&
            !pilot.results[pilot.results.size() - 2].won)
            break;
    }
    rt.QuitApp();
    return won;
}

}  // namespace hm::autopilot
