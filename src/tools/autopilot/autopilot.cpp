#include "tools/autopilot/autopilot.h"

#include <cmath>
#include <cstdio>

#include "platform/minimap.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/preference_store.h"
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

// How often it glances at the screen to decide what to press, and how often it takes stock of
// what the scene holds (new objects are rare: panels are made hidden and shown later).
constexpr long long kFramesBetweenGlances = 10;
constexpr long long kFramesBetweenStocktakes = 60;

}  // namespace

void Autopilot::LookAround() {
    // Nothing added or destroyed since the last look: the same objects, buttons and people; only
    // which tanker is shown may have changed.
    if (view_.generation == rt_.componentsGeneration()) {
        view_.lookedAt = rt_.time().frameCount;
        view_.car = nullptr;
        for (CarController* car : FindObjectsOfType<CarController>()) view_.car = car;
        GameObject* canvas = Named("driveCanvas");
        view_.driveControls = canvas ? canvas->GetComponent<Canvas>() : nullptr;
        return;
    }
    View v;
    v.lookedAt = rt_.time().frameCount;
    v.generation = rt_.componentsGeneration();
    const GameObject* last = nullptr;
    for (Component* c : FindObjectsOfType<Component>(true)) {
        GameObject& obj = c->gameObject();
        if (&obj != last) v.named[obj.name()].push_back(&obj);
        last = &obj;
    }
    for (Button* b : FindObjectsOfType<Button>(true)) v.buttons[b->gameObject().name()].push_back(b);
    // The people who cross the roads; those strolling the pavements never step off them.
    for (Pedestrian* p : FindObjectsOfType<Pedestrian>(true))
        if (p->GetComponent<Collider>()) v.people.push_back(p);
    for (TruckTrailer* t : FindObjectsOfType<TruckTrailer>(true)) v.trailers.push_back(t);
    for (RouteGuide* r : FindObjectsOfType<RouteGuide>(true)) v.routes.push_back(r);
    for (CarController* car : FindObjectsOfType<CarController>()) v.car = car;
    view_ = std::move(v);
    if (GameObject* canvas = Named("driveCanvas")) view_.driveControls = canvas->GetComponent<Canvas>();
}

GameObject* Autopilot::Named(std::string_view name) const {
    // The last one shown, else the first.
    auto it = view_.named.find(std::string(name));
    if (it == view_.named.end()) return nullptr;
    GameObject* found = nullptr;
    for (const Ref<GameObject>& obj : it->second)
        if (obj && (!found || obj->activeInHierarchy())) found = obj.get();
    return found;
}

Image* Autopilot::ImageNamed(std::string_view name) const {
    GameObject* obj = Named(name);
    return obj ? obj->GetComponent<Image>() : nullptr;
}

Button* Autopilot::ButtonShown(std::string_view name) const {
    auto it = view_.buttons.find(std::string(name));
    if (it == view_.buttons.end()) return nullptr;
    for (const Ref<Button>& b : it->second)
        if (b && b->gameObject().name() == name && b->interactable && b->isActiveAndEnabled() &&
            OnScreen(b->gameObject()))
            return b.get();
    return nullptr;
}

bool Autopilot::FindShown(std::string_view name) const {
    return ButtonShown(name) != nullptr;
}

bool Autopilot::Shown(std::string_view name) const {
    GameObject* obj = Named(name);
    return obj && obj->activeInHierarchy();
}

bool Autopilot::Press(std::string_view name) {
    if (Button* b = ButtonShown(name)) {
        b->Click();
        nextActionFrame_ = rt_.time().frameCount + kFramesBetweenTaps;
        return true;
    }
    return false;
}

void Autopilot::Hands(Axes a) {
    if (hands) {
        hands(a);
        return;
    }
    rt_.input().axes["Horizontal"] = a.horizontal;
    rt_.input().axes["Vertical"] = a.vertical;
}

void Autopilot::Step() {
    const int scene = SceneManager::ActiveSceneIndex();
    if (scene != sceneSeen_ || (scene == 2 && !gameplayScene_)) {
        sceneSeen_ = scene;
        gameplayScene_ = scene == 2 ? GameObject::Find("General") : nullptr;
        sceneFrame_ = rt_.time().frameCount;
        levelRunning_ = outcomeSeen_ = false;
        view_.lookedAt = -1000;
        Hands({});
    }
    if (rt_.time().frameCount - view_.lookedAt >= kFramesBetweenStocktakes) LookAround();
    const bool glance = (rt_.time().frameCount - view_.lookedAt) % kFramesBetweenGlances == 0;
    if (rt_.time().frameCount - sceneFrame_ < kFramesAfterLoad) return;
    if (scene == 2) {
        if (glance)
            InGameplay();
        else if (levelRunning_ && !outcomeSeen_)
            Drive();
        return;
    }
    Hands({});
    if (glance && rt_.time().frameCount >= nextActionFrame_ && !finished()) InMenus();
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
    r.seconds = levelRunning_ ? rt_.time().time - startedAt_ : 0;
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
    if (rt_.time().frameCount < nextActionFrame_ || finished()) {
        if (levelRunning_ && !outcomeSeen_) Drive();
        return;
    }
    for (const char* name :
         {"TapToContinueButton", "StartTutorialButton", "TutorialContinueButton", "CloseCongratsPanel",
          "CloseWeldoneButton", "CloseFreeCashButton", "RepairWatchButton"})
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
        startedAt_ = rt_.time().time;
        return;
    }
    // The tanker stands with its engine off until the start button is pressed.
    if (levelRunning_ && Press("EngineStart")) return;
    // Fill Now once the zone's filling panel asks for it, and only until the fill runs.
    Image* filling = ImageNamed("FillingBar");
    if (Shown("FillingSprite") && filling && filling->fill() < 0.01f && Press("FillNowButton")) return;
    // The right indicator before a right turn: the traffic beside keeps back from a signalling rig.
    if (levelRunning_ && driver_.signalRight() != Shown("RightIndicatorOn") && Press("RightIndicator"))
        return;
    if (levelRunning_) Drive();
}

void Autopilot::Drive() {
    CarController* car = view_.car.get();
    Canvas* controls = view_.driveControls.get();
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
    for (const Ref<TruckTrailer>& trailer : view_.trailers)
        if (trailer && trailer->isActiveAndEnabled() &&
            Distance(trailer->transform().position(), s.position) < 20)
            s.withTrailer = true;
    for (const Ref<RouteGuide>& route : view_.routes)
        if (route && route->isActiveAndEnabled() && route->showing() && !route->route().empty())
            s.route = route->route();
    // The cars around, where they head and how fast: the driver works out which are in its way.
    for (TrafficCar* other : TrafficCar::Driving()) {
        if (Distance(other->transform().position(), s.position) >= 60) continue;
        const Vec3 f = other->transform().forward();
        const Vec3 facing = Vec3{f.x, 0, f.z}.Normalized();
        s.cars.push_back(other->transform().position());
        s.carsFacing.push_back(facing);
        s.carsMoving.push_back(facing * other->speed);
    }
    // The lights of the junctions near enough to matter, as their heads show them.
    auto light = [](int aspect) {
        return aspect == static_cast<int>(SignalAspect::Green)   ? Light::Go
               : aspect == static_cast<int>(SignalAspect::Amber) ? Light::Amber
                                                                 : Light::Stop;
    };
    for (const TrafficSignal* signal : TrafficSignal::Active()) {
        const Vec3 centre = signal->transform().position();
        if (Distance(centre, s.position) > 150) continue;
        s.lights.push_back({centre, signal->stopRadius, light(signal->northSouth), light(signal->eastWest)});
    }
    std::vector<std::pair<Ref<Component>, Vec3>> seen;
    const float dt = std::max(static_cast<float>(rt_.time().deltaTime), 1e-3f);
    for (const Ref<Pedestrian>& ref : view_.people) {
        Pedestrian* p = ref.get();
        if (!p || !p->isActiveAndEnabled()) continue;
        const Vec3 at = p->transform().position();
        seen.push_back({p, at});
        if (Distance(at, s.position) > 50) continue;
        Vec3 moving{};
        for (auto& [who, was] : peopleSeen_)
            if (who.get() == p) moving = (at - was) / dt;
        s.people.push_back(at);
        s.peopleMoving.push_back(moving);
    }
    peopleSeen_ = std::move(seen);
    const Axes a = driver_.Drive(s);
    Hands(a);
}

std::string DescribeResult(const LevelResult& r) {
    char line[128];
    std::snprintf(line, sizeof line, "level %2d: %s in %.1f s, damage %.1f", r.level, r.won ? "won " : "lost",
                  r.seconds, r.damage);
    return line;
}

PlayThroughRun::PlayThroughRun(runtime::Runtime& rt, std::ostream& out, int lastLevel, int firstLevel,
                               long long maxFrames)
    : rt_(rt), out_(out), pilot_(rt), maxFrames_(maxFrames) {
    pilot_.lastLevel = lastLevel;
    pilot_.level = firstLevel;
    rt.ReloadPrefs();
    for (int l = 1; l < firstLevel; ++l)
        PreferenceStore::SetInt((l < 10 ? "LEVEL0" : "LEVEL") + std::to_string(l), 1);
    if (firstLevel > 1) PreferenceStore::SetInt("Consent", 1);
    rt.FlushPrefs();
    pilot_.onResult = [this](const LevelResult& r) {
        out_ << DescribeResult(r) << std::endl;
        won_ += r.won ? 1 : 0;
    };
    rt.Launch();
}

bool PlayThroughRun::Frame() {
    if (over_) return false;
    const std::vector<LevelResult>& results = pilot_.results;
    // A level lost twice in a row is not going to be won by trying again.
    const bool givenUp = results.size() >= 2 && !results.back().won && !results[results.size() - 2].won;
    if (frame_ >= maxFrames_ || rt_.quitRequested() || pilot_.finished() || givenUp) {
        over_ = true;
        rt_.QuitApp();
        return false;
    }
    ++frame_;
    pilot_.Step();
    if (beforeFrame) beforeFrame();
    rt_.RunFrame();
    return true;
}

int PlayThrough(runtime::Runtime& rt, std::ostream& out, int lastLevel, int firstLevel, long long maxFrames) {
    PlayThroughRun run(rt, out, lastLevel, firstLevel, maxFrames);
    while (run.Frame()) {
    }
    return run.won();
}

}  // namespace hm::autopilot
