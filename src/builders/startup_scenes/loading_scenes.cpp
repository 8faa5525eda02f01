// Scene 3, the loading scene in front of gameplay, and scene 5, the small scene that the second
// loading behaviour hands over to.
#include "builders/startup_scenes/state_scenes.h"
#include "builders/ui/ui_builder.h"
#include "platform/render.h"
#include "state/loading_script.h"

void BuildLoadingScene() {
    hm::GameObject::Create("Main Camera")->AddComponent<hm::Camera>()->background = {0.05f, 0.06f, 0.09f, 1};
    hm::GameObject* canvas = ui::ScreenCanvas("LoadingCanvas");
    ui::Label("LoadingText", canvas, {0.5f, 0.5f}, ui::kOneLine, "LOADING...", 72);
    ui::Label("Hint", canvas, {0.5f, 0.85f}, ui::kOneLine,
              "Park inside the station zone and stop the engine to fill up.", 34);
    hm::GameObject::Create("LoadingScript")->AddComponent<LoadingScript>();
}

void BuildSecondLoaderTarget() {
    hm::GameObject::Create("Main Camera")->AddComponent<hm::Camera>()->background = {0.05f, 0.06f, 0.09f, 1};
    hm::GameObject* canvas = ui::ScreenCanvas("Canvas");
    ui::Label("Text", canvas, {0.5f, 0.5f}, ui::kOneLine, "HAULMARK", 72);
}
