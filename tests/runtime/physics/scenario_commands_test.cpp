/*
 * Runs short scenario scripts against a small bridge scene and checks their effect on the tanker,
 * the car and the goal zone. ScriptFixture builds the scene and passes text to RunScriptText,
 * while Recorder components note the trigger and collision events that the tests read back.
 * Scripts run on the same fixture carry on from where the last one left the scene.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/reflect.h"
#include "runtime/scenario/runner.h"
#include "support/bridge_scene.h"

// A goal zone stand-in the scripts can name.
class ScriptZone final : public hm::Component {
  public:
    static void Reflect(hm::ClassBuilder<ScriptZone>&) {}
};
HM_REGISTER_CLASS(ScriptZone)

namespace bridge_test {
namespace {

using hm::GameObject;

struct ScriptFixture {
    GameObject* tanker = nullptr;
    GameObject* car = nullptr;
    Recorder* zone = nullptr;
    Recorder* tankerHeard = nullptr;
    // The lambda fills the pointers above. They are declared before the scene so that their
    // nullptr initialisers have already run; declared after it, they would wipe what a call during
    // its construction had stored.
    BridgeScene scene{[this](BridgeScene&) {
        tanker = BridgeScene::Tanker({0, 0, 0});
        tankerHeard = tanker->AddComponent<Recorder>();
        auto* z = BridgeScene::Box("Zone", {40, 2, 40}, {8, 4, 12}, true);
        z->AddComponent<ScriptZone>();
        zone = z->AddComponent<Recorder>();
        car = BridgeScene::Crate("TrafficCar", {-40, 0.8f, 0});
        car->SetTag("Car");
        car->GetComponent<hm::BoxCollider>()->size = {1.8f, 1.4f, 4.4f};
    }};
    int Run(const std::string& text) {
        // Both streams are emptied so that a message found later belongs to this run alone.
        out.str("");
        err.str("");
        return hm::scenario::RunScriptText(scene.rt, text, "test.scenario", out, err);
    }
    std::ostringstream out, err;
};

TEST(PhysicsScriptCommands, EnterExitHitPlaceAndDrive) {
    ScriptFixture f;
    ASSERT_EQ(f.Run("frames 5\nenter ScriptZone\n"), 0) << f.err.str();
    EXPECT_EQ(f.zone->heard.enters, 1);
    EXPECT_NEAR(f.tanker->transform().position().x, 40, 0.5f);
    ASSERT_EQ(f.Run("exit ScriptZone\n"), 0) << f.err.str();
    EXPECT_EQ(f.zone->heard.exits, 1);

    ASSERT_EQ(f.Run("hit Car\n"), 0) << f.err.str();
    EXPECT_EQ(f.tankerHeard->heard.collisions, 1);
    EXPECT_EQ(f.tankerHeard->heard.names.back(), "collision:Car");

    ASSERT_EQ(f.Run("place Tanker 100 0 -50 90\nframes 10\n"), 0) << f.err.str();
    EXPECT_NEAR(f.tanker->transform().position().x, 100, 0.3f);
    ASSERT_EQ(f.Run("drive 1 0 60\n"), 0) << f.err.str();
    EXPECT_GT(f.tanker->transform().position().x, 103) << "heading 90 drives along +x";
    EXPECT_EQ(f.scene.rt.input().axes["Vertical"], 0.0f) << "the axes are let go afterwards";
}

TEST(PhysicsScriptCommands, BadCommandsNameTheirFault) {
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    // Status 2 goes with a line that cannot be understood, such as an unknown zone class, a bad
    // number or a missing argument; 1 goes with a well-formed command whose object is not in the
    // scene.
    const Case cases[] = {
        {"enter NoSuchZone\n", 2, "NoSuchZone"},
        {"hit Nobody\n", 1, "no object is tagged \"Nobody\""},
        {"place Tanker 1 two 3\n", 2, "'two' is not a number"},
        {"place Missing 1 2 3\n", 1, "no object named \"Missing\""},
        {"drive 1 0\n", 2, "drive <throttle> <steer> <frames>"},
    };
    for (const auto& c : cases) {
        ScriptFixture f;
        EXPECT_EQ(f.Run(c.script), c.status) << c.script;
        EXPECT_NE((f.err.str() + f.out.str()).find(c.message), std::string::npos) << c.script << f.err.str();
    }
}

}  // namespace
}  // namespace bridge_test
