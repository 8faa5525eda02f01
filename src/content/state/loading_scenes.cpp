// Scene 3, the loading scene in front of gameplay, and scene 5, the small scene that the second
// loading behaviour hands over to.
#include "content/menus/menu_ui.h"
#include "content/state/state_scenes.h"
#include "platform/render.h"
#include "state/loading_script.h"

void BuildLoadingScene() {
    hm::GameObject::Create("Main Camera")->AddComponent<hm::Camera>()->background = {0.05f, 0.06f, 0.09f, 1};
    hm::GameObject* canvas = menu_ui::ScreenCanvas("LoadingCanvas");
    menu_ui::Label("LoadingText", canvas, "LOADING...", {0.5f, 0.5f}, 72);
    menu_ui::Label("Hint", canvas, "Park inside the station zone and stop the engine to fill up.",
                   {0.5f, 0.85f}, 34);
    hm::GameObject::Create("LoadingScript")->AddComponent<LoadingScript>();
}

void BuildSecondLoaderTarget() {
    hm::GameObject::Create("Main Camera")->AddComponent<hm::Camera>()->background = {0.05f, 0.06f, 0.09f, 1};
    hm::GameObject* canvas = menu_ui::ScreenCanvas("Canvas");
    menu_ui::Label("Text", canvas, "HAULMARK", {0.5f, 0.5f}, 72);
}
