// The garage panel and the showroom's five tankers, with their names (also their ownership keys),
// prices, ratings and eight paints from the tanker catalogue.
#include "builders/looks/vehicle_looks.h"
#include "builders/menu_scene/menu_scene.h"
#include "builders/tankers/tanker_catalogue.h"
#include "builders/ui/icons.h"
#include "builders/ui/ui_builder.h"
#include "gameplay/controller/oil_tankar_details.h"
#include "menus/main_menu_script.h"
#include "menus/oil_tankar_selection_ui.h"
#include "platform/render.h"
#include "state/saved_progress.h"

namespace menu_content {
namespace {

// A rating bar: a grey track with the green fill inside it.
hm::Image* StatBar(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size) {
    hm::GameObject* track = ui::Panel(name + "Back", parent, anchor, size, {0.2f, 0.2f, 0.2f, 1});
    return ui::Bar(name, track, {0.5f, 0.5f}, size, {0.3f, 0.85f, 0.35f, 1});
}

OilTankarDetails* BuildShowroomTanker(hm::GameObject* showroom, const tankers::Catalogue& catalogue,
                                      int index) {
    const tankers::Tanker& data = catalogue.tankers[static_cast<size_t>(index)];
    hm::GameObject* root = hm::GameObject::Create("ShowroomTanker" + std::to_string(index), showroom);
    root->transform().localPosition = {0, 0, 4};
    root->transform().localRotation = hm::Quat::Euler({0, 60, 0});  // a three-quarter view
    auto* details = root->AddComponent<OilTankarDetails>();
    details->carName = data.name;
    details->price = data.price;
    details->speed = data.speed;
    details->weight = data.weight;
    details->engine = data.engine;
    // Paint keys are written by garage position and read by carIndex: the two must agree.
    details->carIndex = index;
    for (const tankers::Paint& paint : catalogue.paints)
        details->colors.push_back(hm::MakeMaterial(data.name + " " + paint.name, paint.color));
    // Unpainted it wears its body colour, as on the road; its stored paint goes on when it shows.
    details->body =
        looks::AddTractor(root, index, hm::MakeMaterial(data.name + " body", data.body), false).cab;
    looks::AddTractorLamps(root, index).head->SetActive(true);  // on show with its lamps lit
    // Until the garage opens the turntable carries the tanker the player drives; its details put its
    // stored paint on when it first shows, and the garage takes over the turntable from there.
    root->SetActive(index == SelectedTanker(/*report=*/false));
    return details;
}

}  // namespace

void BuildGarage(MenuScene& s) {
    hm::GameObject* showroom = hm::GameObject::Create("Showroom");
    hm::GameObject* panel = ui::Panel("GaragePanel", s.canvas, {0.5f, 0.5f}, {1920, 1080}, {0, 0, 0, 0});
    auto* g = panel->AddComponent<OilTankarSelectionUI>();
    const tankers::Catalogue& catalogue = tankers::GameCatalogue();
    for (int i = 0; i < static_cast<int>(catalogue.tankers.size()); ++i)
        g->tankers.push_back(BuildShowroomTanker(showroom, catalogue, i));

    g->BuySound = hm::MakeClip("BuySound", 1.0f);
    g->audioSource = panel->AddComponent<hm::AudioSource>();
    Plate("CashPlate", panel, {0.88f, 0.06f}, {240, 76});
    s.menu->TruckSelCashLabel = ui::Label("TruckSelCashLabel", panel, {0.88f, 0.06f}, ui::kOneLine, "0", 44);
    g->tankerPriceLabel = ui::Label("TankerPriceLabel", panel, {0.5f, 0.72f}, ui::kOneLine, "", 52);
    // The ratings on their plate, so that they keep to it on a screen of any shape.
    hm::GameObject* stats = Plate("StatsPlate", panel, {0.2f, 0.335f}, {460, 400});
    ui::Label("SpeedLabel", stats, {0.5f, 0.135f}, ui::kOneLine, "SPEED", 30);
    g->speedBar = StatBar("SpeedBar", stats, {0.5f, 0.27f}, {360, 24});
    ui::Label("WeightLabel", stats, {0.5f, 0.43f}, ui::kOneLine, "WEIGHT", 30);
    g->weightBar = StatBar("WeightBar", stats, {0.5f, 0.565f}, {360, 24});
    ui::Label("EngineLabel", stats, {0.5f, 0.73f}, ui::kOneLine, "ENGINE", 30);
    g->engineBar = StatBar("EngineBar", stats, {0.5f, 0.865f}, {360, 24});

    ui::Button("PreviousTankerButton", panel, {0.04f, 0.5f}, {110, 110}, icon::kLeft, g,
               "PreviousTankerButton", ui::kMenuButton);
    ui::Button("NextTankerButton", panel, {0.96f, 0.5f}, {110, 110}, icon::kRight, g, "NextTankerButton",
               ui::kMenuButton);
    g->BuyButton =
        &ui::Button("BuyButton", panel, {0.5f, 0.85f}, {300, 90}, "BUY", g, "CarBuyButton", ui::kMenuButton)
             ->gameObject();
    g->PlayButton = &ui::Button("SelectButton", panel, {0.5f, 0.85f}, {300, 90}, "PLAY", g, "SelectCarButton",
                                ui::kMenuButton)
                         ->gameObject();
    g->LockSprite = ui::Panel("LockSprite", panel, {0.5f, 0.62f}, {90, 90}, {0.9f, 0.2f, 0.2f, 1});
    ui::Label("LockIcon", g->LockSprite.get(), {0.5f, 0.5f}, ui::kOneLine, icon::kLock, 52);
    ui::Button("BackToMainButton", panel, {0.07f, 0.09f}, {180, 80}, "BACK", g, "BacckToMain",
               ui::kMenuButton);

    hm::GameObject* paints = ui::Panel("Paints", panel, {0.8f, 0.5f}, {340, 760}, {0, 0, 0, 0});
    for (size_t k = 0; k < catalogue.paints.size(); ++k) {
        const size_t row = k / 2;  // two columns
        auto* b = ui::Button("SelectColor0" + std::to_string(k + 1), paints,
                             {k % 2 ? 0.73f : 0.27f, 0.14f + 0.24f * static_cast<float>(row)}, {100, 100}, "",
                             g, "SelectColor0" + std::to_string(k + 1), ui::kMenuButton);
        b->gameObject().GetComponent<hm::Image>()->color = catalogue.paints[k].color;
    }

    hm::GameObject* broke =
        ui::Dialog("InsufficentCashPanel", s.canvas, "Not enough cash! Watch a video to get it.",
                   {{"GarageWatchVideoButton", "WATCH", g, "adcash"},
                    {"CloseInsufficientButton", "CLOSE", g, "CloseInsufficientPael"}});
    g->InsufficentCashPanel = broke;

    g->MainPanel = s.mainPanel;
    g->GaragePanel = panel;
    s.menu->truckPanel = panel;
    s.garagePanel = panel;
    s.garage = g;
    // Hidden at load: the play button opens it.
    panel->SetActive(false);
}

}  // namespace menu_content
