// Scenario script commands for physics:
//   enter <Class>        put the active tanker inside the trigger of the live <Class> and run frames
//                        until physics has reported it inside
//   exit <Class>         move it out sideways and run frames until it is reported outside
//   hit <tag>            bring an object with that tag against the tanker's front and run frames
//                        until a collision between them has begun
//   place <object> <x> <y> <z> [<yaw>]   move an object (by name) there; its body follows
//   drive <throttle> <steer> <frames>    hold the "Vertical" and "Horizontal" axes for that many frames
#include <cmath>
#include <functional>
#include <string>

#include "platform/vehicle.h"
#include "runtime/physics/bridge_backend.h"
#include "runtime/scenario/class_paths.h"
#include "runtime/scenario/context.h"

namespace hm::physics {
namespace {

using scenario::Command;
using scenario::Context;
using scenario::NeedArgs;
using scenario::ScriptError;
using scenario::StateFailure;

// The limit for each wait in RunUntil: the condition is tested after every frame, so a command
// gives up once the 300th leaves it unmet.
constexpr int kMaxFrames = 300;

// The index must already be covered by NeedArgs: at() throws std::out_of_range for a missing
// argument, not a ScriptError that shows the usage.
float Number(const Command& c, size_t i, const char* usage) {
    const auto v = scenario::ParseNumber(c.args.at(i).text);
    if (!v) throw ScriptError(c.word + ": '" + c.args[i].text + "' is not a number; " + c.word + " " + usage);
    return static_cast<float>(*v);
}

GameObject& Tanker(const Command& c) {
    CarController* car = CarController::FindInScene();
    if (!car) throw StateFailure(c.word + ": there is no active tanker (no car controller in the scene)");
    return car->gameObject();
}

// Depth first: the object's own colliders come before its children's, and an inactive child is
// skipped with its whole subtree. Disabled triggers don't count, and null means that none was
// found.
Collider* TriggerOf(GameObject& o) {
    for (auto* col : o.GetComponents<Collider>())
        if (col->isTrigger && col->enabled()) return col;
    for (GameObject* child : o.children())
        if (child->activeInHierarchy())
            if (Collider* col = TriggerOf(*child)) return col;
    return nullptr;
}

// Checks the argument count before reading the name, then fails separately for a class without a
// live instance and for an instance without a usable trigger.
Collider& ZoneOf(const Command& c, const char* usage) {
    NeedArgs(c, 1, 1, usage);
    const std::string& name = c.args[0].text;
    Component* live = scenario::LiveInstance(scenario::ClassOrThrow(name));
    if (!live) throw StateFailure(c.word + ": there is no live " + name);
    Collider* zone = TriggerOf(live->gameObject());
    if (!zone) throw StateFailure(c.word + ": the live " + name + " has no trigger collider");
    return *zone;
}

// Runs a frame before the first test, because a moved transform reaches its body only in a fixed
// step. A condition that already holds therefore still costs one frame.
void RunUntil(Context& ctx, const Command& c, const std::function<bool()>& done, const std::string& what) {
    for (int i = 0; i < kMaxFrames; ++i) {
        ctx.RunFrames(1);
        if (done()) return;
    }
    throw StateFailure(c.word + ": " + what + " within " + std::to_string(kMaxFrames) + " frames");
}

// The half-width of a trigger, to step clear of it.
float Reach(const Collider& zone) {
    // Scale can be negative on a mirrored object, hence the absolute values. A box of size 4 by 10
    // in x and z, scaled by 2 and 1, gives half of max(8, 10), which is 5.
    const Vec3 s = zone.transform().lossyScale();
    if (auto* box = dynamic_cast<const BoxCollider*>(&zone))
        return 0.5f * std::max({std::abs(box->size.x * s.x), std::abs(box->size.z * s.z)});
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&zone)) return sphere->radius * std::abs(s.x);
    // Other collider shapes are not measured and get this fixed distance.
    return 20.0f;
}

void Enter(Context& ctx, const Command& c) {
    Collider& zone = ZoneOf(c, "<Class>");
    GameObject& tanker = Tanker(c);
    // The zone may be destroyed while frames run, so the condition tests this reference before
    // using it. A vanished zone never counts as entered, and the wait then fails.
    const Ref<Collider> zoneRef = &zone;
    Vec3 at = zone.transform().TransformPoint(zone.center);
    RaycastHit ground;
    // The ray runs from 50 above the trigger's centre to 50 below it. If it hits nothing, the
    // tanker keeps its own height.
    at.y = Physics::Raycast(at + Vec3{0, 50, 0}, Vec3{0, -1, 0}, 100, &ground)
               ? ground.point.y
               : tanker.transform().position().y;
    tanker.transform().SetPosition(at);
    RunUntil(
        ctx, c, [&] { return zoneRef && BulletBackend::Get().Touching(tanker, *zoneRef); },
        "the tanker was not reported inside " + c.args[0].text + "'s trigger");
}

void Exit(Context& ctx, const Command& c) {
    Collider& zone = ZoneOf(c, "<Class>");
    GameObject& tanker = Tanker(c);
    const Ref<Collider> zoneRef = &zone;
    // The shift is counted from where the tanker stands, along the zone's right axis. A reach of 5
    // moves it 20.
    tanker.transform().SetPosition(tanker.transform().position() +
                                   zone.transform().right() * (Reach(zone) + 15.0f));
    // Unlike in Enter, a zone destroyed on the way satisfies the condition: the tanker can't be
    // inside it any more.
    RunUntil(
        ctx, c, [&] { return !zoneRef || !BulletBackend::Get().Touching(tanker, *zoneRef); },
        "the tanker was not reported outside " + c.args[0].text + "'s trigger");
}

void Hit(Context& ctx, const Command& c) {
    NeedArgs(c, 1, 1, "<tag>");
    GameObject* other = GameObject::FindWithTag(c.args[0].text);
    if (!other) throw StateFailure("hit: no object is tagged \"" + c.args[0].text + "\"");
    GameObject& tanker = Tanker(c);
    const Ref<GameObject> otherRef = other;
    // Half the object's length along its z axis, with 1 assumed when it has no box collider of its
    // own.
    float halfLength = 1.0f;
    if (auto* box = other->GetComponent<BoxCollider>()) halfLength = 0.5f * box->size.z;
    // Just overlapping the cab's front, at the height of the tanker's frame.
    const Transform& t = tanker.transform();
    // With a box 4 long, the object's centre goes 3.2 + 2 - 0.3 = 4.9 ahead of the tanker, so its
    // near face lies at 2.9 and overlaps the 3.2 mark by 0.3.
    Vec3 at = t.position() + t.forward() * (3.2f + halfLength - 0.3f);
    at.y = t.position().y + 0.3f;
    other->transform().SetPositionAndRotation(at, t.rotation());
    // The count runs from the scene's load, so an earlier collision would satisfy a plain test for
    // non-zero. Only a rise above this value counts.
    const int before = BulletBackend::Get().CollisionsBegun(tanker, *other);
    RunUntil(
        ctx, c, [&] { return otherRef && BulletBackend::Get().CollisionsBegun(tanker, *otherRef) > before; },
        "no collision with \"" + c.args[0].text + "\" began");
}

// Runs no frames itself, so the body follows in a fixed step of a later command. Without a yaw the
// object keeps its rotation.
void Place(Context&, const Command& c) {
    const char* usage = "<object> <x> <y> <z> [<yaw>]";
    NeedArgs(c, 4, 5, usage);
    GameObject* o = GameObject::Find(c.args[0].text);
    if (!o) throw StateFailure("place: no object named \"" + c.args[0].text + "\"");
    const Vec3 at{Number(c, 1, usage), Number(c, 2, usage), Number(c, 3, usage)};
    if (c.args.size() == 5)
        o->transform().SetPositionAndRotation(at, hm::Quat::Euler(0, Number(c, 4, usage), 0));
    else
        o->transform().SetPosition(at);
}

void DriveFor(Context& ctx, const Command& c) {
    const char* usage = "<throttle> <steer> <frames>";
    NeedArgs(c, 3, 3, usage);
    const float throttle = Number(c, 0, usage);
    const float steer = Number(c, 1, usage);
    const auto frames = scenario::ParseInteger(c.args[2].text);
    // Zero is accepted: the axes are then set and cleared without a frame between them.
    if (!frames || *frames < 0) throw ScriptError("drive: '" + c.args[2].text + "' is not a frame count");
    ctx.rt.input().axes["Vertical"] = throttle;
    ctx.rt.input().axes["Horizontal"] = steer;
    ctx.RunFrames(*frames);
    // The axes hold their values until changed, so they are released here to keep later commands
    // from driving on.
    ctx.rt.input().axes["Vertical"] = 0;
    ctx.rt.input().axes["Horizontal"] = 0;
}

// The initialiser runs during static initialisation and registers the commands as a side effect.
// The constant itself is never read.
[[maybe_unused]] const bool kRegistered = [] {
    scenario::RegisterCommand("enter", Enter);
    scenario::RegisterCommand("exit", Exit);
    scenario::RegisterCommand("hit", Hit);
    scenario::RegisterCommand("place", Place);
    scenario::RegisterCommand("drive", DriveFor);
    return true;
}();

}  // namespace
}  // namespace hm::physics
