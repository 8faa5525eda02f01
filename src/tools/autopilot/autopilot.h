#pragma once
// A test driver that plays the game as a player would: it looks at the screen (which panels and
// buttons are shown, the truck, the minimap's route, the traffic and people around, the health and
// time bars), presses the buttons a player presses, and drives only through the input axes.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/minimap.h"
#include "platform/traffic.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "runtime/core/runtime.h"
#include "tools/autopilot/driver.h"

namespace hm::autopilot {

struct LevelResult {
    int level = 0;
    bool won = false;
    double seconds = 0;  // game time from the objective's continue to the outcome
    float damage = 0;    // the health bar's loss, 0 to 1
};

class Autopilot {
  public:
    explicit Autopilot(runtime::Runtime& rt) : rt_(rt) {}
    // Looks and acts once; call between frames.
    void Step();
    // The level the player is on: the one it picks on the level screen and plays.
    int level = 1;
    // Levels it stops at: once this one is over it presses nothing more.
    int lastLevel = 34;
    std::vector<LevelResult> results;
    std::function<void(const LevelResult&)> onResult;
    // The hands that carry out what it means to do with the wheel and pedals; without them it
    // writes the input axes itself.
    std::function<void(Axes)> hands;
    bool finished() const {
        return !results.empty() && results.back().level >= lastLevel && results.back().won;
    }

  private:
    runtime::Runtime& rt_;
    long long nextActionFrame_ = 0;
    int sceneSeen_ = -1;
    Ref<GameObject> gameplayScene_;  // the controller's object: gone when the scene is reloaded
    long long sceneFrame_ = 0;
    bool levelRunning_ = false, outcomeSeen_ = false;
    double startedAt_ = 0;
    Driver driver_;
    // What is on the screen, looked over again every few frames rather than searched for each
    // question: the scene's buttons, bars, objects by name, the truck, the route and the people.
    struct View {
        // By name, each in scene order: a glance asks for a dozen names among thousands of objects.
        std::unordered_map<std::string, std::vector<Ref<Button>>> buttons;
        std::unordered_map<std::string, std::vector<Ref<GameObject>>> named;
        std::vector<Ref<Pedestrian>> people;
        std::vector<Ref<TruckTrailer>> trailers;
        std::vector<Ref<RouteGuide>> routes;
        Ref<CarController> car;
        Ref<Canvas> driveControls;
        long long lookedAt = -1000;
        std::uint64_t generation = ~0ull;  // the runtime's components when it was taken
    } view_;
    void LookAround();
    GameObject* Named(std::string_view name) const;
    Image* ImageNamed(std::string_view name) const;
    Button* ButtonShown(std::string_view name) const;
    std::vector<std::pair<Ref<Component>, Vec3>> peopleSeen_;  // where each was last frame

    bool Press(std::string_view name);
    bool Shown(std::string_view name) const;
    bool FindShown(std::string_view name) const;
    void InMenus();
    void InGameplay();
    void Outcome(bool won);
    void Drive();
    void Hands(Axes a);
};

// A playthrough taken one frame at a time, for a host that must return between frames (the
// browser's page). PlayThrough below is the same run in one call.
class PlayThroughRun {
  public:
    PlayThroughRun(runtime::Runtime& rt, std::ostream& out, int lastLevel = 34, int firstLevel = 1,
                   long long maxFrames = 34LL * 12000);
    // One frame; false once the run is over (every level played, two losses in a row, the frames
    // spent or the app quit). The runtime has quit by then.
    bool Frame();
    int won() const { return won_; }
    Autopilot& pilot() { return pilot_; }
    // Runs each frame after the autopilot has looked and acted, before the game's frame.
    std::function<void()> beforeFrame;

  private:
    runtime::Runtime& rt_;
    std::ostream& out_;
    Autopilot pilot_;
    long long maxFrames_, frame_ = 0;
    int won_ = 0;
    bool over_ = false;
};

// Plays a fresh install from the start scene through the menus and levels 1..`lastLevel`, printing
// one line per level; returns how many were won. Stops after `maxFrames` frames.
// With `firstLevel` above 1 the levels before it count as won already (their completion keys are
// written before the launch), as for a player who has got that far.
int PlayThrough(runtime::Runtime& rt, std::ostream& out, int lastLevel = 34, int firstLevel = 1,
                long long maxFrames = 34LL * 12000);
std::string DescribeResult(const LevelResult& r);

}  // namespace hm::autopilot
