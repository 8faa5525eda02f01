/*
 * Runs the garage: one tanker of the ring is on show, and the buttons browse, buy, paint or choose
 * it. The field counter says which, and InformationUpdate redraws the screen from it and from the
 * stored ownership, so a method that changes either calls it afterwards. Ownership, paint, cash
 * and the final choice live in PreferenceStore. The component is switched off once a tanker is
 * chosen, so that coming back from the later screens doesn't redraw the garage.
 */
#include "menus/oil_tankar_selection_ui.h"

#include <utility>

#include "gameplay/controller/show_if_set.h"
#include "menus/ad_calls.h"
#include "menus/main_menu_script.h"
#include "menus/menu_helpers.h"
#include "platform/preference_store.h"
#include "platform/render.h"
#include "platform/time.h"
#include "state/saved_progress.h"

namespace {
void SetFill(const hm::Ref<hm::Image>& bar, float value) {
    if (bar) bar->SetFill(value);
}
// The tanker's carName is itself the preference key, so two tankers must not share a name, and
// renaming one loses its purchase.
bool Owned(const OilTankarDetails& t) {
    return hm::PreferenceStore::GetInt(t.carName) == 1;
}

// K counts from 0 but the registered names count from 1: "SelectColor01" paints with index 0,
// "SelectColor08" with index 7.
template <int... K>
void AddPaints(hm::ClassBuilder<OilTankarSelectionUI>& c, std::integer_sequence<int, K...>) {
    (c.op("SelectColor0" + std::to_string(K + 1), &OilTankarSelectionUI::SelectColor<K>), ...);
}
}  // namespace

OilTankarDetails& OilTankarSelectionUI::OnShow() {
    hm::Ref<OilTankarDetails>& t = hm::At(tankers, counter);
    if (!t)
        throw std::runtime_error("OilTankarSelectionUI: tanker " + std::to_string(counter) + " is missing");
    return *t;
}

bool OilTankarSelectionUI::OnShowOwned() {
    return Owned(OnShow());
}

void OilTankarSelectionUI::OnEnable() {
    InformationUpdate();
}

void OilTankarSelectionUI::Start() {
    InformationUpdate();
    hm::Time::SetTimeScale(1);
    if (hm::PreferenceStore::GetInt("UnlockTruck2") == 1) {
        // Granted by the level-2 congratulation: every garage start opens on tanker 1.
        hm::PreferenceStore::SetInt(hm::At(tankers, 1)->carName, 1);
        // This changes what is on show, not what is driven: SELECTEDTANKER is still written by
        // SelectCarButton.
        counter = 1;
        InformationUpdate();
        return;
    }
    hm::PreferenceStore::SetInt(hm::At(tankers, 0)->carName, 1);  // the first tanker is always owned
    counter = SelectedTanker();
    InformationUpdate();
}

void OilTankarSelectionUI::InformationUpdate() {
    // All tankers are hidden before one is shown, since the previous position isn't remembered.
    // Empty entries are skipped here, but an empty entry at counter makes OnShow throw.
    for (int k = 0; k < kTankerCount; ++k)
        if (auto& t = hm::At(tankers, k)) t->gameObject().SetActive(false);
    OilTankarDetails& shown = OnShow();
    shown.gameObject().SetActive(true);
    SetFill(speedBar, shown.speed);
    SetFill(weightBar, shown.weight);
    SetFill(engineBar, shown.engine);
    const bool owned = Owned(shown);
    if (tankerPriceLabel) tankerPriceLabel->text = owned ? "" : std::to_string(shown.price);
    SetShown(BuyButton, !owned);
    SetShown(PlayButton, owned);
    SetShown(LockSprite, !owned);
}

void OilTankarSelectionUI::NextTankerButton() {
    // The ring wraps: from 4 the next is 0, and PreviousTankerButton goes from 0 to 4.
    counter = counter >= kTankerCount - 1 ? 0 : counter + 1;
    InformationUpdate();
}

void OilTankarSelectionUI::PreviousTankerButton() {
    counter = counter <= 0 ? kTankerCount - 1 : counter - 1;
    InformationUpdate();
}

void OilTankarSelectionUI::CarBuyButton() {
    OilTankarDetails& t = OnShow();
    // The buy button is hidden on an owned tanker; a press that still reaches here never charges twice.
    if (Owned(t)) return;
    // Cash equal to the price is enough: 3000 for a price of 3000 leaves 0.
    if (hm::PreferenceStore::GetInt("CASH") < t.price) {
        SetShown(InsufficentCashPanel, true);
        return;
    }
    AddToBalance("CASH", -t.price);
    hm::PreferenceStore::SetInt(t.carName, 1);
    hm::PreferenceStore::SetInt("TANKERSUNLOCKED", hm::PreferenceStore::GetInt("TANKERSUNLOCKED") + 1);
    // Has to come after the ownership write, or the price, lock and buy button would stay.
    InformationUpdate();
    if (audioSource && BuySound) audioSource->PlayOneShot(BuySound);
}

void OilTankarSelectionUI::CloseInsufficientPael() {
    SetShown(InsufficentCashPanel, false);
}

void OilTankarSelectionUI::adcash() {
    menu_ads::ShowRewardedGarageCash();
    // The price is added at once, video or not.
    AddToBalance("CASH", OnShow().price);
    // The purchase isn't made here; the player presses buy again. With 500 in cash and a price of
    // 3000, the balance is now 3500 and buying leaves 500.
    SetShown(InsufficentCashPanel, false);
}

void OilTankarSelectionUI::Paint(int paint) {
    OilTankarDetails& t = OnShow();
    // The key depends on counter, so each tanker keeps its own paint. It is stored before the body
    // is checked, so the choice is kept even when there is no mesh to recolour.
    hm::PreferenceStore::SetInt(PaintKey(counter), paint);
    if (!t.body) return;
    if (auto* renderer = t.body->GetComponent<hm::MeshRenderer>())
        renderer->material = hm::At(t.colors, paint);
}

void OilTankarSelectionUI::SelectCarButton() {
    MainMenuScript::Instance().ShowSelectionMusic();
    if (!OnShowOwned()) return;
    hm::PreferenceStore::SetInt("SELECTEDTANKER", counter);
    SetShown(GaragePanel, false);
    SetShown(LevelsPanel, false);
    SetShown(ModesSelectionPanel, true);
    // From here on, showing the panel again doesn't run OnEnable; MainMenuScript::PlayButton
    // switches the controller back on.
    SwitchOn(GaragePanel, false);
}

void OilTankarSelectionUI::SwitchOn(const hm::Ref<hm::GameObject>& garagePanel, bool on) {
    if (!garagePanel) return;
    if (auto* garage = garagePanel->GetComponent<OilTankarSelectionUI>()) garage->SetEnabled(on);
}

void OilTankarSelectionUI::BacckToMain() {
    SetShown(GaragePanel, false);
    SetShown(MainPanel, true);
    MainMenuScript::Instance().ShowMainMusic();
}

void OilTankarSelectionUI::Reflect(hm::ClassBuilder<OilTankarSelectionUI>& c) {
    // Read-only: the getter gives the clip's name instead of the clip.
    c.property("BuySound",
               [](OilTankarSelectionUI& g) { return g.BuySound ? g.BuySound->name : std::string(); })
        .field(HM_NAME(OilTankarSelectionUI, audioSource))
        .field(HM_NAME(OilTankarSelectionUI, counter))
        .field(HM_NAME(OilTankarSelectionUI, tankers))
        .field(HM_NAME(OilTankarSelectionUI, tankerPriceLabel))
        .field(HM_NAME(OilTankarSelectionUI, speedBar))
        .field(HM_NAME(OilTankarSelectionUI, weightBar))
        .field(HM_NAME(OilTankarSelectionUI, engineBar))
        .field(HM_NAME(OilTankarSelectionUI, BuyButton))
        .field(HM_NAME(OilTankarSelectionUI, PlayButton))
        .field(HM_NAME(OilTankarSelectionUI, LockSprite))
        .field(HM_NAME(OilTankarSelectionUI, MainPanel))
        .field(HM_NAME(OilTankarSelectionUI, GaragePanel))
        .field(HM_NAME(OilTankarSelectionUI, LevelsPanel))
        .field(HM_NAME(OilTankarSelectionUI, ModesSelectionPanel))
        .field(HM_NAME(OilTankarSelectionUI, InsufficentCashPanel))
        .op(HM_NAME(OilTankarSelectionUI, InformationUpdate))
        .op(HM_NAME(OilTankarSelectionUI, NextTankerButton))
        .op(HM_NAME(OilTankarSelectionUI, PreviousTankerButton))
        .op(HM_NAME(OilTankarSelectionUI, CarBuyButton))
        .op(HM_NAME(OilTankarSelectionUI, CloseInsufficientPael))
        .op(HM_NAME(OilTankarSelectionUI, adcash));
    AddPaints(c, std::make_integer_sequence<int, 8>{});
    c.op(HM_NAME(OilTankarSelectionUI, SelectCarButton)).op(HM_NAME(OilTankarSelectionUI, BacckToMain));
}
HM_REGISTER_CLASS(OilTankarSelectionUI)
