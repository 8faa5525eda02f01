/*
 * Builds a small gameplay scene in code and gives tests the means to drive and inspect it. Load
 * stores the level, registers a builder, loads the scene and runs one frame. The builder fills the
 * fixture's object pointers, which stay null until then, so a test calls Load before it touches
 * them. Obj is the base of the other creation helpers and of most of the scene.
 */
#include "support/goal_scene.h"

#include <cmath>

#include "builders/tankers/tanker_catalogue.h"
#include "platform/audio.h"
#include "platform/preference_store.h"

namespace {
constexpr int kFixtureSceneIndex = 90;
constexpr hm::Vec3 kFarAway{5000, 0, 5000};
}  // namespace

hm::GameObject* Obj(const std::string& name, hm::GameObject* parent, bool active) {
    hm::GameObject* o = hm::GameObject::Create(name, parent);
    o->SetActive(active);
    return o;
}

hm::Image* Bar(const std::string& name, float fill) {
    auto* image = Obj(name)->AddComponent<hm::Image>();
    image->SetFill(fill);
    return image;
}

hm::Text* Label(const std::string& name) {
    return Obj(name)->AddComponent<hm::Text>();
}

// The runtime is set up on dataDir, so the folder has to be constructed first; the member order in
// the class ensures that.
GoalScene::GoalScene() : rt(hm::testing::QuietHeadless(dataDir)) {}

void GoalScene::Load(int level, const std::function<void()>& extra) {
    hm::PreferenceStore::SetInt("LeveL", level);
    // The builder keeps its own copy of `extra`, since the caller's may be a temporary, but it
    // holds the fixture by pointer and must not run after the fixture is gone.
    hm::runtime::RegisterScene(kFixtureSceneIndex, "goals-fixture", [this, extra] {
        hm::GameObject* controller = Obj("General");
        general = controller->AddComponent<General>();
        general->audioSource = controller->AddComponent<hm::AudioSource>();
        general->Complete = hm::MakeClip("Complete");
        general->Timer = true;  // the zones are tested while driving: the objective has been continued
        hm::GameObject* levels = Obj("Levels");
        // Names count from 1 while the lists count from 0: "Level5" sits at index 4 with reward
        // 1005. The rewards all differ, so a payout shows which level it came from. Levels start
        // inactive, their start points active.
        for (int i = 1; i <= 34; ++i) {
            general->Levels.push_back(Obj("Level" + std::to_string(i), levels, false));
            general->TruckPosition.push_back(Obj("Start" + std::to_string(i), levels));
            general->LevelsRewards.push_back(1000 + i);
        }
        driveCanvas = Obj("DriveCanvas")->AddComponent<hm::Canvas>();
        general->driveCanvas = driveCanvas;
        minimap = Obj("Minimap");
        general->Minimap = minimap;
        fillNow = Obj("FillNow")->AddComponent<hm::Button>();
        general->FillNowButton = &fillNow->gameObject();

        tanker = Obj("Tanker");
        tanker->SetTag("Player");
        // Far from every test object, so the physics step reports no contacts of its own: the tests
        // call the trigger callbacks themselves.
        tanker->transform().localPosition = kFarAway;
        tanker->AddComponent<hm::CarController>()->rig = tankers::GameCatalogue().tankers[0].rig;
        body = tanker->AddComponent<hm::Rigidbody>();
        tankerCollider = tanker->AddComponent<hm::BoxCollider>();
        driveCamera = Obj("DriveCamera");
        chaseCamera = driveCamera->AddComponent<hm::ChaseCamera>();
        // Runs last, so test objects can refer to everything built above and are already present
        // in the first frame.
        if (extra) extra();
    });
    rt.LoadNow(kFixtureSceneIndex);
    rt.RunFrame();
}

void GoalScene::Frames(int n) {
    hm::testing::RunFrames(rt, n);
}

hm::Value GoalScene::Field(hm::Component& c, std::string_view name) {
    const hm::ClassInfo* info = hm::ClassRegistry::Get().Of(c);
    const hm::FieldInfo* field = info ? info->FindField(name) : nullptr;
    // An unregistered class and an unknown field name both end here, so a renamed field stops the
    // test instead of yielding a default value.
    if (!field) throw std::invalid_argument("no field " + std::string(name));
    return field->get(&c);
}

hm::Collider& GoalScene::TaggedCollider(const std::string& tag) {
    hm::GameObject* other = hm::GameObject::Create("Other-" + tag);
    // Placed 100 units beyond the tanker, at (5000, 0, 5100), so the two never touch by
    // themselves.
    other->transform().localPosition = kFarAway + hm::Vec3{0, 0, 100};
    other->SetTag(tag);
    return *other->AddComponent<hm::BoxCollider>();
}

int GoalScene::TimesPlayed(const std::string& clip) const {
    return hm::testing::TimesPlayed(rt, clip);
}

::testing::AssertionResult Near(hm::Vec3 a, hm::Vec3 b, float tolerance) {
    // Each axis is checked separately and the limit is inclusive: with tolerance 1, (0, 0, 0) and
    // (1, 1, 1) pass although they are about 1.73 apart. A NaN coordinate fails every comparison
    // and so reports a failure.
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
        std::fabs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not within "
                                         << tolerance << " of (" << b.x << ", " << b.y << ", " << b.z << ")";
}
