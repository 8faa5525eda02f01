// The gameplay scene's own objects: one General with its voice-over holder, the two environments
// and the light, the chase camera, and the minimap routes and scanners.
#include "builders/gameplay_scene/gameplay_scene.h"

#include "builders/looks/mesh_part.h"
#include "gameplay/cameras/driving_view_switch.h"
#include "gameplay/controller/general.h"
#include "gameplay/controller/sound_manager.h"
#include "gameplay/goals/objective_beacon.h"
#include "platform/audio.h"
#include "platform/minimap.h"
#include "platform/render.h"
#include "platform/vehicle.h"
#include "state/saved_progress.h"

// Makes the General object and stores its component in scene.general, which BuildEnvironments and
// BuildMinimapRoutes read without a null check, so this has to run before either of them.
// LevelsRewards gets kLevelCount entries; entries 0 and 1 both hold LevelWinCash(1), entry 2 holds
// LevelWinCash(2), and so on.
void BuildGameplayController(GameplayScene& scene) {
    hm::GameObject* obj = hm::GameObject::Create("General");
    General* g = obj->AddComponent<General>();
    scene.general = g;
    g->audioSource = obj->AddComponent<hm::AudioSource>();
    g->Over = hm::MakeClip("Over", 2.0f);
    g->Complete = hm::MakeClip("Complete", 2.0f);
    g->CrashSound = hm::MakeClip("CrashSound", 0.5f);
    g->SoundToPlay = hm::MakeClip("SoundToPlay");
    g->moreGamesLink = "https://haulmark.example/more-games";
    // What the level-complete panel shows as earned: the entry after level n is n (33 after 34), and
    // shows the cash that win paid.
    for (int entry = 0; entry < kLevelCount; ++entry)
        g->LevelsRewards.push_back(LevelWinCash(entry < 1 ? 1 : entry));

    // The voice-over holder sits on an object of its own, and neither General nor the scene is
    // given a pointer to it here.
    hm::GameObject* voiceObj = hm::GameObject::Create("SoundManager");
    SoundManager* voice = voiceObj->AddComponent<SoundManager>();
    voice->ObjectiveVoice = voiceObj->AddComponent<hm::AudioSource>();
    voice->Welcome = hm::MakeClip("Welcome", 4.0f);
    voice->TutorialCompleted = hm::MakeClip("TutorialCompleted", 3.0f);

    hm::GameObject* ambient = hm::GameObject::Create("SoundSource");
    auto* ambientSource = ambient->AddComponent<hm::AudioSource>();
    ambientSource->clip = hm::MakeClip("LevelAmbience", 30.0f);
    ambientSource->loop = true;
    ambientSource->playOnAwake = true;
    g->SoundSource = ambient;

    // Its source is set to play on awake, so the object is switched off here and General gets the
    // whole object, not just the source: the win sound is meant to wait until the object is
    // switched on.
    hm::GameObject* completeSound = hm::GameObject::Create("CompleteGameSound");
    auto* completeSource = completeSound->AddComponent<hm::AudioSource>();
    completeSource->clip = hm::MakeClip("LevelComplete", 3.0f);
    completeSource->playOnAwake = true;
    completeSound->SetActive(false);
    g->CompleteGameSound = completeSound;

    // General holds the music by its audio source, whereas the ambience above is held by its game
    // object.
    hm::GameObject* music = hm::GameObject::Create("Music");
    g->MusicSource = music->AddComponent<hm::AudioSource>();
    g->MusicSource->clip = hm::MakeClip("GameplayMusic", 120.0f);
    g->MusicSource->loop = true;
    g->MusicSource->playOnAwake = true;
}

// Fills in the General fields for the environments and the light, so scene.general must already be
// set. The scene and General end up pointing at the same two environment objects.
void BuildEnvironments(GameplayScene& scene) {
    General* g = scene.general;
    // The worlds fill the environments in.
    scene.environment1 = hm::GameObject::Create("Environment1");
    scene.environment2 = hm::GameObject::Create("Environment2");
    // Both environments wait for the mode to pick one.
    scene.environment1->SetActive(false);
    scene.environment2->SetActive(false);
    g->Environment1 = scene.environment1;
    g->Environment2 = scene.environment2;

    hm::GameObject* light = hm::GameObject::Create("DirenctionalLight");
    light->AddComponent<hm::Light>();
    // Tilts the light 50 degrees about the x axis.
    light->transform().Rotate({1, 0, 0}, 50);
    g->DirenctionalLight = light;

    hm::GameObject* camera = hm::GameObject::Create("MainCamera");
    camera->AddComponent<hm::Camera>();
    camera->AddComponent<hm::ChaseCamera>();
    scene.cameraViewSwitch = camera->AddComponent<CameraViewSwitch>();
}

void BuildMinimapRoutes(GameplayScene& scene) {
    General* g = scene.general;
    auto route = [](const char* name) {
        hm::GameObject* obj = hm::GameObject::Create(name);
        obj->AddComponent<hm::RouteGuide>();
        obj->SetActive(false);
        return obj;
    };
    g->MiniMapRoutesCity = route("MiniMapRoutesCity");
    g->MiniMapsRoutesOffRoad = route("MiniMapsRoutesOffRoad");
    // Appends to the list without clearing it, so building twice on one General would leave four
    // entries instead of two. The group object stays active and only its children are off, so
    // switching on a single scanner is enough to show it.
    auto scanners = [](const char* name, std::vector<hm::Ref<hm::GameObject>>& list) {
        hm::GameObject* group = hm::GameObject::Create(name);
        for (int i = 0; i < 2; ++i) {
            hm::GameObject* scanner =
                hm::GameObject::Create(std::string(name) + " " + std::to_string(i), group);
            scanner->SetActive(false);
            list.push_back(scanner);
        }
    };
    scanners("Mode1_Scanner", g->Mode1_Scanner);
    scanners("Mode2_Scanner", g->Mode2_Scanner);

    // A glowing column over the route's destination, seen over the roofs from a few streets away.
    hm::GameObject* beacon = hm::GameObject::Create("ObjectiveBeacon");
    scene.beacon = beacon->AddComponent<ObjectiveBeacon>();
    constexpr float kBeamHeight = 80, kBeamWidth = 4;
    // The beam's centre is raised by half its height, 80 / 2 = 40, so the column runs from 0 to 80
    // above the beacon's origin. Change the height through kBeamHeight to keep its foot there.
    scene.beacon->beam = looks::MeshPart(
        "Beam", beacon, {{0, kBeamHeight / 2, 0}, {kBeamWidth, kBeamHeight, kBeamWidth}},
        hm::MakeMaterial("ObjectiveBeam", {1.0f, 0.62f, 0.05f, 0.65f}, true), hm::Primitive::Cylinder);
    // Only the beam is switched off; the beacon object stays active, so hiding the column does not
    // deactivate the ObjectiveBeacon component with it.
    scene.beacon->beam->SetActive(false);
}
