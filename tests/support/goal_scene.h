#pragma once
// A small gameplay scene for the goal zones, cameras and world triggers: a gameplay controller with
// the HUD pieces the zones switch, and a tanker with a car controller, a rigid body and a
// "Player"-tagged collider. Each test adds its own objects; trigger callbacks are called directly,
// as the physics step would.
#include <gtest/gtest.h>
#include <cmath>

#include <functional>
#include <string>

#include "gameplay/controller/general.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "runtime/core/runtime.h"
#include "support/test_runtime.h"

class GoalScene : public ::testing::Test {
  public:
    // A field of a component by its registered name, private ones included.
    static hm::Value Field(hm::Component& c, std::string_view name);
    static bool FlagOf(hm::Component& c, std::string_view name) { return std::get<bool>(Field(c, name)); }

  protected:
    GoalScene();

    // Writes "LeveL", builds the scene with `extra` run inside the builder, loads it and runs the
    // first frame (scene starts).
    void Load(int level, const std::function<void()>& extra = {});
    void Frames(int n);
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 30.0f))); }

    bool OutcomeStarted() { return FlagOf(*general, "once"); }

    // A collider of another object with the given tag.
    hm::Collider& TaggedCollider(const std::string& tag);
    bool Frozen() const { return body->isKinematic(); }
    int TimesPlayed(const std::string& clip) const;

    // Declared first: the folder goes after the runtime has flushed into it.
    hm::testing::TempFolder dataDir;
    hm::runtime::Runtime rt;

    General* general = nullptr;
    hm::GameObject* tanker = nullptr;
    hm::Rigidbody* body = nullptr;
    hm::BoxCollider* tankerCollider = nullptr;
    hm::Canvas* driveCanvas = nullptr;
    hm::GameObject* minimap = nullptr;
    hm::Button* fillNow = nullptr;
    hm::GameObject* driveCamera = nullptr;
    hm::ChaseCamera* chaseCamera = nullptr;
};

// Scene-building shorthands.
hm::GameObject* Obj(const std::string& name, hm::GameObject* parent = nullptr, bool active = true);
hm::Image* Bar(const std::string& name, float fill = 0);
hm::Text* Label(const std::string& name);

// Two points within `tolerance` on every axis.
::testing::AssertionResult Near(hm::Vec3 a, hm::Vec3 b, float tolerance = 1e-3f);
