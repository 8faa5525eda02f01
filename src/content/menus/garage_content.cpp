// The garage panel and the showroom's five tankers: names (also their ownership keys), prices rising
// from the free first tanker, ratings and eight paints each.
#include <array>

#include "content/looks/vehicle_looks.h"
#include "content/menus/menu_scene.h"
#include "content/menus/menu_ui.h"
#include "content/ui/icons.h"
#include "gameplay/controller/oil_tankar_details.h"
#include "menus/main_menu_script.h"
#include "menus/oil_tankar_selection_ui.h"
#include "platform/render.h"

namespace menu_content {
namespace {

// One row of the showroom table, copied field by field into OilTankarDetails. The three ratings
// here run from 0.4 to 1.0, and the garage has one bar for each.
struct ShowroomTanker {
    const char* name;
    int price;
    float speed, weight, engine;
};
// A row's position is the tanker's identity: it gives the object's number, carIndex, the tractor
// look and the place in g->tankers. Reordering rows would attach stored paint choices to different
// tankers.
constexpr std::array<ShowroomTanker, 5> kTankers = {{
    {"Road Hauler", 0, 0.45f, 0.5f, 0.4f},
    {"Fuel Runner", 8000, 0.55f, 0.6f, 0.55f},
    {"Desert Titan", 15000, 0.65f, 0.75f, 0.7f},
    {"Heavy Duty", 25000, 0.75f, 0.85f, 0.85f},
    {"Thunder King", 40000, 0.9f, 1.0f, 0.95f},
}};

struct Paint {
    const char* name;
    hm::Color color;
};
// Position k links three things: details->colors[k], the swatch tint and the button named with k +
// 1. Blue, at k = 2, is thus colors[2] and SelectColor03. Entry 0 is also the paint every showroom
// body is built with.
constexpr std::array<Paint, 8> kPaints = {{
    {"White", {0.92f, 0.92f, 0.92f, 1}},
    {"Red", {0.8f, 0.1f, 0.1f, 1}},
    {"Blue", {0.1f, 0.3f, 0.8f, 1}},
    {"Yellow", {0.95f, 0.8f, 0.1f, 1}},
    {"Green", {0.15f, 0.6f, 0.2f, 1}},
    {"Black", {0.08f, 0.08f, 0.08f, 1}},
    {"Orange", {0.95f, 0.5f, 0.1f, 1}},
    {"Silver", {0.7f, 0.72f, 0.75f, 1}},
}};

// Returns the details component instead of the object, as that is what the garage's tanker list
// holds. The index must be a valid row of kTankers, since the lookup is unchecked.
OilTankarDetails* BuildShowroomTanker(hm::GameObject* showroom, int index) {
    const ShowroomTanker& data = kTankers[static_cast<size_t>(index)];
    hm::GameObject* root = hm::GameObject::Create("ShowroomTanker" + std::to_string(index), showroom);
    // All five tankers stand on this same spot, so they would overlap if shown together. That is
    // why each one is returned inactive.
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
    for (size_t k = 0; k < kPaints.size(); ++k)
        details->colors.push_back(
            hm::MakeMaterial(std::string(data.name) + " " + kPaints[k].name, kPaints[k].color));

    // Must come after the paint loop, because colors[0] does not exist until the first material
    // has been added.
    details->body = looks::AddTractor(root, index, details->colors[0], false).cab;
    root->SetActive(false);
    return details;
}

}  // namespace

// Needs s.canvas, s.menu and s.mainPanel to be set already: the menu is dereferenced here, and the
// main panel is handed on to the garage. In return it fills s.garagePanel and s.garage.
void BuildGarage(MenuScene& s) {
    hm::GameObject* showroom = hm::GameObject::Create("Showroom");
    // Covers the whole 1920 x 1080 area with an alpha of 0, so the panel groups the controls
    // without painting over the tanker behind them.
    hm::GameObject* panel =
        menu_ui::Panel("GaragePanel", s.canvas, {0.5f, 0.5f}, {1920, 1080}, true, {0, 0, 0, 0});
    auto* g = panel->AddComponent<OilTankarSelectionUI>();
    for (int i = 0; i < static_cast<int>(kTankers.size()); ++i)
        g->tankers.push_back(BuildShowroomTanker(showroom, i));

    g->BuySound = hm::MakeClip("BuySound", 1.0f);
    g->audioSource = panel->AddComponent<hm::AudioSource>();
    // This label lies on the garage panel but belongs to the main menu script, not to the garage
    // component.
    s.menu->TruckSelCashLabel = menu_ui::Label("TruckSelCashLabel", panel, "0", {0.88f, 0.06f}, 44);
    g->tankerPriceLabel = menu_ui::Label("TankerPriceLabel", panel, "", {0.5f, 0.72f}, 52);
    menu_ui::Label("SpeedLabel", panel, "SPEED", {0.2f, 0.2f}, 30);
    g->speedBar = menu_ui::Bar("SpeedBar", panel, {0.2f, 0.25f}, {360, 24});
    menu_ui::Label("WeightLabel", panel, "WEIGHT", {0.2f, 0.31f}, 30);
    g->weightBar = menu_ui::Bar("WeightBar", panel, {0.2f, 0.36f}, {360, 24});
    menu_ui::Label("EngineLabel", panel, "ENGINE", {0.2f, 0.42f}, 30);
    g->engineBar = menu_ui::Bar("EngineBar", panel, {0.2f, 0.47f}, {360, 24});

    menu_ui::Button("PreviousTankerButton", panel, icon::kLeft, {0.04f, 0.5f}, g, "PreviousTankerButton",
                    std::nullopt, {110, 110});
    menu_ui::Button("NextTankerButton", panel, icon::kRight, {0.96f, 0.5f}, g, "NextTankerButton",
                    std::nullopt, {110, 110});
    // Buy and Play share the anchor {0.5, 0.85} and would cover each other. The garage component
    // receives both objects, so each can be shown or hidden separately.
    g->BuyButton =
        &menu_ui::Button("BuyButton", panel, "BUY", {0.5f, 0.85f}, g, "CarBuyButton")->gameObject();
    g->PlayButton =
        &menu_ui::Button("SelectButton", panel, "PLAY", {0.5f, 0.85f}, g, "SelectCarButton")->gameObject();
    g->LockSprite = menu_ui::Panel("LockSprite", panel, {0.5f, 0.62f}, {90, 90}, true, {0.9f, 0.2f, 0.2f, 1});
    menu_ui::Label("LockIcon", g->LockSprite.get(), icon::kLock, {0.5f, 0.5f}, 52);
    // Operations are passed as text, which the compiler does not check. The spelling here, like
    // "CloseInsufficientPael" below, has to stay the same as the name the garage component answers
    // to.
    menu_ui::Button("BackToMainButton", panel, "BACK", {0.07f, 0.06f}, g, "BacckToMain", std::nullopt,
                    {180, 80});

    hm::GameObject* paints = menu_ui::Panel("Paints", panel, {0.88f, 0.5f}, {200, 760}, true, {0, 0, 0, 0});
    for (size_t k = 0; k < kPaints.size(); ++k) {
        // Names count from 1, giving SelectColor01 to SelectColor08. The fixed "0" suits single
        // digits only, as a tenth paint would become SelectColor010. Anchors step down from 0.06
        // to 0.935 (0.06 + 0.125 x 7), so eight swatches fill the column.
        auto* b = menu_ui::Button("SelectColor0" + std::to_string(k + 1), paints, "",
                                  {0.5f, 0.06f + 0.125f * static_cast<float>(k)}, g,
                                  "SelectColor0" + std::to_string(k + 1), std::nullopt, {80, 80});
        b->gameObject().GetComponent<hm::Image>()->color = kPaints[k].color;
    }

    // The dialog's parent is the canvas, not the garage panel, so it is not hidden along with the
    // panel.
    hm::GameObject* broke =
        menu_ui::Dialog("InsufficentCashPanel", s.canvas, "Not enough cash! Watch a video to get it.",
                        {{"GarageWatchVideoButton", "WATCH", g, "adcash"},
                         {"CloseInsufficientButton", "CLOSE", g, "CloseInsufficientPael"}});
    g->InsufficentCashPanel = broke;

    // The garage, the menu script and the scene record all keep the same panel, so replacing it
    // means updating all three.
    g->MainPanel = s.mainPanel;
    g->GaragePanel = panel;
    s.menu->truckPanel = panel;
    s.garagePanel = panel;
    s.garage = g;
    // Hidden at load: the play button opens it.
    panel->SetActive(false);
}

}  // namespace menu_content
