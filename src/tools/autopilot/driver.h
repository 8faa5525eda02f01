#pragma once
// The autopilot's hands on the wheel: from what a driver sees (the truck's place and speed, the
// minimap's route, cars and people ahead) to the two input axes. Knows nothing of the game.
#include <vector>

#include "platform/math.h"

namespace hm::autopilot {

// What a junction's lights show each way: a way is the north-south (along z) or the east-west one.
enum class Light { Go, Amber, Stop };
struct LightsSeen {
    Vec3 centre;
    float stopRadius = 0;  // the stop lines' metres from the centre
    Light northSouth = Light::Go, eastWest = Light::Go;
};

struct Seen {
    Vec3 position;
    float yawDegrees = 0;  // 0 faces +z
    float speed = 0;       // m/s along the heading, negative when reversing
    bool withTrailer = false;
    std::vector<Vec3> route;  // the minimap's route, from the truck to the destination
    std::vector<Vec3> cars, people;
    std::vector<Vec3> carsFacing;    // each car's heading, flat and unit (none given: the truck's)
    std::vector<Vec3> carsMoving;    // each car's velocity, m/s (none given: standing)
    std::vector<Vec3> peopleMoving;  // each person's velocity, m/s, as seen from frame to frame
    std::vector<LightsSeen> lights;  // the traffic lights of the junctions around
};

struct Axes {
    float horizontal = 0, vertical = 0;
};

// Keeps a little state from one frame to the next (whether it is backing into a zone).
class Driver {
  public:
    Axes Drive(const Seen& s);
    bool reversing() const { return reversing_; }
    // The speed it aims for this frame (m/s), for tests and the progress lines.
    float targetSpeed() const { return target_; }
    // Whether it wants the right indicator on: a right turn is ahead, or just taken.
    bool signalRight() const { return signalRightFor_ > 0; }

    static constexpr float kLaneOffset = 2;  // metres right of the route's centre line
    static constexpr float kCruise = 11;     // m/s, about 40 km/h
    static constexpr float kCornerSpeed = 4.5f;
    static constexpr float kCrossingSpeed = 4;
    static constexpr float kFrontOverhang = 3.6f;  // the bumper ahead of the truck's centre
    static constexpr float kRigBehind = 13;        // the trailer's tail behind it
    static constexpr float kTractorBehind = 3.5f;  // the tractor's own tail behind it
    // The rig's full brake on dry asphalt, m/s^2: loaded, and the tractor alone. Stops are planned
    // on a share of it, leaving the rest for what the plan did not see.
    static constexpr float kLoadedBrake = 5.5f;
    static constexpr float kTractorBrake = 8;
    static constexpr float kPlannedShare = 0.7f;
    static constexpr float kCrossingAtCab = 3;  // m/s: a car crossing at the cab this fast is not waiting
    static constexpr float kCarGap = 4;         // metres kept from the bumper to the car ahead when stopped
    static constexpr float kCarHalfLength = 2.3f;

  private:
    float CarsLimit(const Seen& s, float offset, float decel) const;
    float StopLineLimit(const Seen& s, float decel) const;
    float RightTurnLimit(const Seen& s, float decel) const;
    static constexpr int kSignalAfterFrames = 120;  // Drive calls the signal stays on past the turn
    bool reversing_ = false;
    int signalRightFor_ = 0;
    float target_ = 0;
};

// Metres to a right turn of the route within `within` metres past the point nearest the truck, or -1.
float RightTurnAhead(const Seen& s, float within);
// Shared with tests: the point `ahead` metres along the route past the point nearest `p`, kept
// `offset` metres to the right of the route.
Vec3 PointAhead(const std::vector<Vec3>& route, Vec3 p, float ahead, float offset);
// The sharpest turn (degrees) the route makes within `within` metres past the point nearest `p`,
// and how far away it is.
float SharpestTurn(const std::vector<Vec3>& route, Vec3 p, float within, float* distance);
// Metres along the route from the point nearest `p` to where it passes within `near` of `target`,
// and the route's heading there (flat, unit); negative when it does not pass there within `within`.
float AlongRouteTo(const std::vector<Vec3>& route, Vec3 p, Vec3 target, float near, float within,
                   Vec3* heading);

}  // namespace hm::autopilot
