// The garage: its start on a fresh install and after the level-2 grant, ring browsing, buying, the
// cash video, painting and choosing.
#include <algorithm>

#include "builders/tankers/tanker_catalogue.h"
#include "gameplay/controller/oil_tankar_script.h"
#include "menu_fixture.h"
#include "menus/main_menu_script.h"
#include "menus/oil_tankar_selection_ui.h"
#include "platform/render.h"
#include "state/saved_progress.h"

namespace {
// Drives the garage through its button operations, called by name, and checks what each leaves in
// three places: the controller's counter and widgets, the stored preferences, and the menu's
// panels and sounds. Each test goes through Open, which loads the menu scene and presses its play
// button. Values that decide what the garage opens on must be stored before Open, while CASH can
// be set later, just before the press that spends it. The paint test also loads the gameplay scene
// to compare the two tankers.
constexpr int kMenu = 1;

class Garage : public MenuTest {
  protected:
    // Opens the garage from the main menu and lets its controller start.
    OilTankarSelectionUI& Open() {
        // Open may be called again within one test. Each call loads the menu scene anew, so go on
        // with the reference it returns and not with one from an earlier call.
        Load(kMenu);
        hm::CallOperation(MainMenuScript::Instance(), "PlayButton");
        Frames(1);
        return Live<OilTankarSelectionUI>();
    }
    // The checked at() turns a wrong position into an exception, so a showroom with too few
    // tankers fails the test instead of reading past the end.
    static OilTankarDetails& Tanker(OilTankarSelectionUI& g, int i) { return *g.tankers.at(i); }
    // The caller states whether the tanker should be owned; nothing here looks it up in the store.
    // The checks are EXPECTs, so one call reports every widget that disagrees.
    static void ExpectOnShow(OilTankarSelectionUI& g, int i, bool owned) {
        EXPECT_EQ(g.counter, i);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(Tanker(g, k).gameObject().activeSelf(), k == i) << "tanker " << k;
        EXPECT_FLOAT_EQ(g.speedBar->fill(), Tanker(g, i).speed);
        EXPECT_FLOAT_EQ(g.weightBar->fill(), Tanker(g, i).weight);
        EXPECT_FLOAT_EQ(g.engineBar->fill(), Tanker(g, i).engine);
        // An owned tanker has an empty label, not its price. This matters for tanker 0, whose
        // price is 0: a label reading "0" would fail here.
        EXPECT_EQ(g.tankerPriceLabel->text, owned ? "" : std::to_string(Tanker(g, i).price));
        EXPECT_EQ(g.BuyButton->activeSelf(), !owned);
        EXPECT_EQ(g.PlayButton->activeSelf(), owned);
        EXPECT_EQ(g.LockSprite->activeSelf(), !owned);
    }
};

TEST_F(Garage, ShowroomTankersHavePositionsAsIndexEightPaintsAndRisingPrices) {
    OilTankarSelectionUI& g = Open();
    // ASSERT ends the test here if the count is wrong, because the loop below indexes positions 0
    // to 4.
    ASSERT_EQ(g.tankers.size(), 5u);
    EXPECT_EQ(Tanker(g, 0).price, 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Tanker(g, i).carIndex, i);
        EXPECT_EQ(Tanker(g, i).colors.size(), 8u);
        // Prices rise strictly from 0, so tankers 1 to 4 all cost something. The test that is
        // short of cash relies on this when it stores the price minus 1.
        if (i > 0) {
            EXPECT_GT(Tanker(g, i).price, Tanker(g, i - 1).price);
        }
    }
}

TEST_F(Garage, FreshInstallOpensOnTheFirstTankerOwnedAndTheOthersForSale) {
    OilTankarSelectionUI& g = Open();
    ExpectOnShow(g, 0, true);
    // Ownership is kept as 1 under the tanker's own carName. On an empty store, opening the garage
    // is enough to write it for the first tanker.
    EXPECT_EQ(hm::PreferenceStore::GetInt(Tanker(g, 0).carName), 1);
    for (int i = 1; i < 5; ++i) {
        hm::CallOperation(g, "NextTankerButton");
        ExpectOnShow(g, i, false);
    }
}

// Both ends of the row are crossed: back from 0 lands on 4, and forward from 4 lands on 0.
TEST_F(Garage, BrowsingGoesRoundTheRing) {
    OilTankarSelectionUI& g = Open();
    hm::CallOperation(g, "PreviousTankerButton");
    EXPECT_EQ(g.counter, 4);
    hm::CallOperation(g, "NextTankerButton");
    EXPECT_EQ(g.counter, 0);
}

TEST_F(Garage, OpensOnTheStoredChoiceWithItsRatings) {
    hm::PreferenceStore::SetInt("SELECTEDTANKER", 3);
    hm::PreferenceStore::SetInt("Fuel Runner", 1);
    OilTankarSelectionUI& g = Open();
    // Being the stored choice does not make a tanker owned: tanker 3 opens on show with its price
    // and the buy button.
    ExpectOnShow(g, 3, false);
}

// Stored values that name no tanker or no paint: the garage opens on tanker 0 in its scene paint,
// says what it found once, and keeps the stored values until the player chooses.
TEST_F(Garage, StoredNumbersOutOfRangeOpenOnTankerZeroInItsScenePaint) {
    // One pair lies above both ranges (tankers 0-4, paints 0-7) and the other below them.
    for (auto [stored, paint] : {std::pair{7, 9}, std::pair{-1, -3}}) {
        SCOPED_TRACE(stored);
        hm::PreferenceStore::SetInt("SELECTEDTANKER", stored);
        hm::PreferenceStore::SetInt("TANKER0PAINT", paint);
        // Only lines logged after this point are counted, so the second round does not see what
        // the first one logged.
        const size_t linesBefore = rt_.logLines().size();
        OilTankarSelectionUI& g = Open();
        Frames(1);  // the showroom tanker starts once it is shown
        ExpectOnShow(g, 0, true);
        EXPECT_EQ(Tanker(g, 0).body->GetComponent<hm::MeshRenderer>()->material->color,
                  tankers::GameCatalogue().tankers[0].body)
            << "the showroom's own paint";
        const auto lines = rt_.logLines();
        auto reported = [&](const std::string& text) {
            return std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end(),
                                 [&](const auto& l) { return l.error && l.text == text; });
        };
        EXPECT_EQ(
            reported("SELECTEDTANKER " + std::to_string(stored) + " is not a tanker (0-4); tanker 0 drives"),
            1);
        EXPECT_EQ(reported("TANKER0PAINT " + std::to_string(paint) +
                           " is not one of the tanker's 8 paints; it keeps its scene paint"),
                  1);
        EXPECT_EQ(Int("SELECTEDTANKER"), stored);
        EXPECT_EQ(Int("TANKER0PAINT"), paint);
        // Steps to tanker 1 and back to 0, so that the choice is made on an owned tanker. On one
        // that is for sale, the press would store nothing.
        hm::CallOperation(g, "NextTankerButton");
        hm::CallOperation(g, "PreviousTankerButton");
        hm::CallOperation(g, "SelectCarButton");
        EXPECT_EQ(Int("SELECTEDTANKER"), 0) << "the player's choice replaces it";
    }
}

TEST_F(Garage, GrantedSecondTankerOpensFirstAtEveryStartAndPlayStoresIt) {
    hm::PreferenceStore::SetInt("UnlockTruck2", 1);
    hm::PreferenceStore::SetInt("SELECTEDTANKER", 3);
    OilTankarSelectionUI& g = Open();
    // The grant outranks the stored choice of 3 and makes tanker 1 owned without a purchase.
    ExpectOnShow(g, 1, true);
    hm::CallOperation(g, "SelectCarButton");
    EXPECT_EQ(Int("SELECTEDTANKER"), 1);
    rt_.Launch();
    ExpectOnShow(Open(), 1, true);
}

TEST_F(Garage, ExactCashBuysTheTankerAndLeavesNothing) {
    OilTankarSelectionUI& g = Open();
    hm::CallOperation(g, "NextTankerButton");
    // Exactly the price, so the purchase must accept equal cash and not only a surplus.
    hm::PreferenceStore::SetInt("CASH", Tanker(g, 1).price);
    hm::CallOperation(g, "CarBuyButton");
    EXPECT_EQ(Int("CASH"), 0);
    EXPECT_EQ(hm::PreferenceStore::GetInt(Tanker(g, 1).carName), 1);
    // The count covers purchases only: tanker 0 is owned from the start, yet the first tanker
    // bought brings the count to 1.
    EXPECT_EQ(Int("TANKERSUNLOCKED"), 1);
    ExpectOnShow(g, 1, true);
    EXPECT_TRUE(Played("BuySound"));
    hm::CallOperation(g, "CarBuyButton");  // owned: never charged twice
    EXPECT_EQ(Int("TANKERSUNLOCKED"), 1);
}

TEST_F(Garage, ShortOfCashShowsTheOfferAndWritesNothing) {
    OilTankarSelectionUI& g = Open();
    hm::CallOperation(g, "NextTankerButton");
    hm::PreferenceStore::SetInt("CASH", Tanker(g, 1).price - 1);
    hm::CallOperation(g, "CarBuyButton");
    EXPECT_TRUE(g.InsufficentCashPanel->activeSelf());
    EXPECT_EQ(Int("CASH"), Tanker(g, 1).price - 1);
    // HasKey tells a key that was never written from one stored as 0, which reading the number
    // might not show.
    EXPECT_FALSE(hm::PreferenceStore::HasKey(Tanker(g, 1).carName));
    EXPECT_FALSE(hm::PreferenceStore::HasKey("TANKERSUNLOCKED"));
    hm::CallOperation(g, "CloseInsufficientPael");
    EXPECT_FALSE(g.InsufficentCashPanel->activeSelf());
}

TEST_F(Garage, CashVideoAddsThePriceOnShowAtOncePerPressEvenWithoutAVideo) {
    OilTankarSelectionUI& g = Open();
    hm::CallOperation(g, "NextTankerButton");
    hm::CallOperation(g, "NextTankerButton");
    hm::PreferenceStore::SetInt("CASH", 100);
    // The panel is opened by hand, without a failed purchase first. The reward depends on the
    // tanker on show, and the second press below pays again although the panel is already closed.
    g.InsufficentCashPanel->SetActive(true);
    hm::CallOperation(g, "adcash");
    EXPECT_EQ(Int("CASH"), 100 + Tanker(g, 2).price);
    EXPECT_FALSE(g.InsufficentCashPanel->activeSelf());
    hm::CallOperation(g, "adcash");
    EXPECT_EQ(Int("CASH"), 100 + 2 * Tanker(g, 2).price);
}

TEST_F(Garage, PaintingStoresThePaintByPositionAndRepaintsAtOnceOwnedOrNot) {
    OilTankarSelectionUI& g = Open();
    hm::CallOperation(g, "NextTankerButton");
    hm::CallOperation(g, "NextTankerButton");
    // Button numbers start at 1 and stored positions at 0, so SelectColor05 stores 4. The presses
    // on 08 and 01 cover both ends, 7 and 0.
    hm::CallOperation(g, "SelectColor05");
    EXPECT_EQ(Int("TANKER2PAINT"), 4);
    // Compares the materials themselves, not just their colours: the body must wear the very entry
    // of the tanker's paint list.
    EXPECT_EQ(Tanker(g, 2).body->GetComponent<hm::MeshRenderer>()->material, Tanker(g, 2).colors[4]);
    hm::CallOperation(g, "SelectColor08");
    EXPECT_EQ(Int("TANKER2PAINT"), 7);
    hm::CallOperation(g, "SelectColor01");
    EXPECT_EQ(Int("TANKER2PAINT"), 0);
}

// The paint the player picks is the one the road draws: the swatch, the showroom and the gameplay
// tanker show the same colour for every tanker and paint, and so does an unpainted tanker.
TEST_F(Garage, EveryPaintOfEveryTankerLooksTheSameInTheGarageAndOnTheRoad) {
    constexpr int kGameplay = 2;
    auto colorOf = [](const hm::Ref<hm::GameObject>& body) {
        return body->GetComponent<hm::MeshRenderer>()->material->color;
    };
    // The garage opens on the stored choice, and the level drives it.
    auto garageOn = [&](int tanker) -> OilTankarSelectionUI& {
        hm::PreferenceStore::SetInt("SELECTEDTANKER", tanker);
        OilTankarSelectionUI& g = Open();
        EXPECT_EQ(g.counter, tanker);
        return g;
    };
    auto roadColor = [&](int tanker) {
        // The choice is written straight to the store because tankers 1 to 4 are not owned here,
        // and the garage stores no choice for a tanker that is for sale.
        hm::PreferenceStore::SetInt("SELECTEDTANKER", tanker);
        Load(kGameplay);
        Frames(1);  // the tanker puts its stored paint on as it starts
        EXPECT_EQ(OilTankarScript::Instance()->carIndex, tanker);
        return colorOf(OilTankarScript::Instance()->body);
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("tanker " + std::to_string(i));
        // The two sides may be evaluated in either order: each stores the tanker number, loads its
        // own scene and hands back a copy of the colour.
        EXPECT_EQ(roadColor(i), colorOf(Tanker(garageOn(i), i).body)) << "before any paint";
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE("paint " + std::to_string(k));
            // The garage is opened again for each paint, because the previous pass ended in the
            // gameplay scene.
            OilTankarSelectionUI& g = garageOn(i);
            const std::string button = "SelectColor0" + std::to_string(k + 1);
            hm::CallOperation(g, button);
            // The colour is copied while the menu scene is loaded. The swatch check must also come
            // before roadColor, which loads the gameplay scene in its place.
            const hm::Color shown = colorOf(Tanker(g, i).body);
            EXPECT_EQ(hm::GameObject::Find(button)->GetComponent<hm::Image>()->color, shown) << "the swatch";
            EXPECT_EQ(roadColor(i), shown);
        }
    }
}

TEST_F(Garage, PlayOnATankerForSaleOnlyChangesTheMusic) {
    OilTankarSelectionUI& g = Open();
    hm::CallOperation(g, "NextTankerButton");
    hm::CallOperation(g, "SelectCarButton");
    MainMenuScript& menu = MainMenuScript::Instance();
    EXPECT_TRUE(menu.LevelSelectionSound->activeSelf());
    EXPECT_FALSE(menu.TruckSelectionSound->activeSelf());
    EXPECT_TRUE(g.GaragePanel->activeSelf());
    // Opening the garage and browsing write no choice either, so the key is still absent after the
    // refused press.
    EXPECT_FALSE(hm::PreferenceStore::HasKey("SELECTEDTANKER"));
}

TEST_F(Garage, PlayOnAnOwnedTankerStoresItAndGoesOnToTheModes) {
    OilTankarSelectionUI& g = Open();
    hm::CallOperation(g, "SelectCarButton");
    EXPECT_EQ(Int("SELECTEDTANKER"), 0);
    EXPECT_FALSE(g.GaragePanel->activeSelf());
    EXPECT_TRUE(g.ModesSelectionPanel->activeSelf());
    EXPECT_FALSE(g.enabled());
}

TEST_F(Garage, SwitchedOffItShowsWhatItShowedWhenLeft) {
    OilTankarSelectionUI& g = Open();
    hm::CallOperation(g, "SelectCarButton");
    hm::PreferenceStore::SetInt("CASH", 0);
    g.counter = 2;  // would show tanker 2 if it refreshed
    // Play has disabled the controller, so showing the panel again does not bring the showroom
    // into line with the counter: tanker 0 stays visible while the counter says 2.
    g.GaragePanel->SetActive(true);
    EXPECT_TRUE(Tanker(g, 0).gameObject().activeSelf());
    EXPECT_FALSE(Tanker(g, 2).gameObject().activeSelf());
}

TEST_F(Garage, BackReturnsToTheMainPanelWithItsMusic) {
    OilTankarSelectionUI& g = Open();
    // Operations are found by their text, so this spelling must match the registered name. A
    // rename has to change the string here too, as the build will not notice a mismatch.
    hm::CallOperation(g, "BacckToMain");
    MainMenuScript& menu = MainMenuScript::Instance();
    EXPECT_FALSE(g.GaragePanel->activeSelf());
    EXPECT_TRUE(menu.thisPanel->activeSelf());
    EXPECT_TRUE(menu.MainSoundSource->activeSelf());
    EXPECT_FALSE(menu.TruckSelectionSound->activeSelf());
}

}  // namespace
