// A small test scene on the real runtime with the Bullet back end: ground, helpers to add
// bodies, and a component that records the physics callbacks it receives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/physics.h"
#include "platform/vehicle.h"
#include "runtime/core/runtime.h"
#include "runtime/physics/truck_setup.h"
#include "support/test_runtime.h"
#include "support/truck_test_rig.h"

namespace bridge_test {

struct Heard {
    int enters = 0, stays = 0, exits = 0, collisions = 0;
    std::vector<std::string> names;  // "enter:<other object>", "collision:<other tag>" ...
};

// Records what physics tells its object.
class Recorder final : public hm::Component {
  public:
    Heard heard;
    void OnTriggerEnter(hm::Collider& other) override {
        Note(heard.enters, "enter:", other.gameObject().name());
    }
    void OnTriggerStay(hm::Collider&) override { ++heard.stays; }
    void OnTriggerExit(hm::Collider& other) override {
        Note(heard.exits, "exit:", other.gameObject().name());
    }
    void OnCollisionEnter(const hm::Collision& c) override {
        Note(heard.collisions, "collision:", c.gameObject ? c.gameObject->tag() : "?");
    }

  private:
    void Note(int& n, const char* what, const std::string& who) {
        ++n;
        heard.names.push_back(what + who);
    }
};

// A test rig's shape as a scene gives it to the car controller or a trailer.
inline hm::RigShape SceneRig(const hm::physics::TruckShape& s) {
    return hm::RigShape{s.mass, s.axles, s.track, s.wheelRadius, {s.coupling.x, s.coupling.y, s.coupling.z}};
}

class BridgeScene {
  public:
    explicit BridgeScene(const std::function<void(BridgeScene&)>& build, bool withGround = true)
        : rt(hm::testing::QuietHeadless(dir_)) {
        static int sceneIndex = 200;
        const int index = ++sceneIndex;
        hm::runtime::RegisterScene(index, "bridge-" + std::to_string(index), [this, build, withGround] {
            if (withGround) {
                auto* ground = hm::GameObject::Create("Ground");
                ground->transform().localPosition = {0, -0.5f, 0};
                ground->AddComponent<hm::BoxCollider>()->size = {1000, 1, 1000};
            }
            build(*this);
        });
        rt.LoadNow(index);
    }

    static hm::GameObject* Box(const std::string& name, hm::Vec3 at, hm::Vec3 size, bool trigger) {
        auto* o = hm::GameObject::Create(name);
        o->transform().localPosition = at;
        auto* c = o->AddComponent<hm::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    static hm::GameObject* Crate(const std::string& name, hm::Vec3 at, bool kinematic = false) {
        auto* o = Box(name, at, {1, 1, 1}, false);
        auto* rb = o->AddComponent<hm::Rigidbody>();
        rb->mass = 20;
        rb->SetKinematic(kinematic);
        return o;
    }
    // The tanker, its engine running: car controller, rigid body and a solid collider tagged "Player".
    static hm::GameObject* Tanker(hm::Vec3 at) {
        auto* o = hm::GameObject::Create("Tanker");
        o->SetTag("Player");
        o->transform().localPosition = at;
        o->AddComponent<hm::Rigidbody>()->mass = 8000;
        auto* c = o->AddComponent<hm::BoxCollider>();
        c->size = {2.4f, 2.5f, 6.4f};
        c->center = {0, 1.6f, 0};
        auto* car = o->AddComponent<hm::CarController>();
        car->rig = SceneRig(hm::physics::testing::TestTractor());
        car->canControl = true;
        car->StartEngine();
        return o;
    }

    void Frames(int n) { hm::testing::RunFrames(rt, n); }
    void Axes(float vertical, float horizontal) {
        rt.input().axes["Vertical"] = vertical;
        rt.input().axes["Horizontal"] = horizontal;
    }

    hm::testing::TempFolder dir_;
    hm::runtime::Runtime rt;
};

}  // namespace bridge_test
