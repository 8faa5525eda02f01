#pragma once
// Street lamps stand or fall as a player expects posts to: a rig that rolls into one slowly or
// scrapes along it is stopped by it like by any post, while a hard hit snaps it off at its base:
// it tips over the way the rig pushed it, lies where it fell for the rest of the level, and the rig
// goes on with most of its speed (a traffic car that strays onto the kerb knocks it down too, so
// that a street never stalls at a lamp). Each lamp is a static collider with a BreakawayPost; one
// StreetPosts for the world's lamps keeps the rig's motion over the last physics step (by the time
// a hit is reported, the contact has already taken the rig's speed off) and tips the fallen ones.
#include <vector>

#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/vehicle.h"

class StreetPosts;

class BreakawayPost : public hm::Component {
  public:
    hm::Ref<StreetPosts> street;  // the lamps' keeper, which decides whether the post gives way
    bool standing = true;
    void OnCollisionEnter(const hm::Collision& collision) override;
    static void Reflect(hm::ClassBuilder<BreakawayPost>& c);
};

class StreetPosts : public hm::Component {
  public:
    static constexpr float kBreakSpeed = 4.0f;   // m/s straight into a post that snap it (about 15 km/h)
    static constexpr float kSpeedKept = 0.8f;    // of the rig's speed, once a post has given way
    static constexpr float kFallSeconds = 1.1f;  // from snapping to lying on the ground
    static constexpr float kLyingDegrees = 86;   // the fallen pole rests on its lamp head

    void FixedUpdate() override;
    void Update() override;
    // `body` ran into `post`: it gives way when the rig drove into it hard, or to a traffic car.
    void Met(BreakawayPost& post, hm::GameObject& body);
    // The posts knocked down since the level started.
    int Fallen() const { return fallen_; }
    static void Reflect(hm::ClassBuilder<StreetPosts>& c);

  private:
    void KnockDown(BreakawayPost& post, hm::Vec3 way);
    struct Motion {
        hm::Ref<hm::GameObject> body;
        hm::Vec3 last{};      // where it stood after the last physics step
        hm::Vec3 velocity{};  // over that step, m/s
        bool moved = false;   // `velocity` is known (it was seen at the step before too)
    };
    struct Fall {
        hm::Ref<hm::GameObject> post;
        hm::Quat upright;
        hm::Vec3 axis;  // what it turns about as it falls
        float age = 0;
    };
    hm::Ref<hm::CarController> car_;  // the rig's tractor
    std::vector<Motion> rig_;
    std::vector<Fall> falling_;
    int fallen_ = 0;
};
