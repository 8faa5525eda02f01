/*
 * Loads the gameplay scene with different stored preferences and checks which tanker is active,
 * what paint it wears and where its chase camera sits. Preferences are written before StartLevel,
 * so the loaded scene starts from them. Later changes to a scene object are checked after one more
 * frame.
 */
#include "controller_fixture.h"

#include <optional>

#include "builders/tankers/tanker_catalogue.h"
#include "gameplay/controller/tanker_selection_script.h"
#include "platform/render.h"
#include "platform/vehicle.h"
#include "state/saved_progress.h"

TEST_F(ControllerTest, SelectionShowsOnlyTheChosenTanker) {
    hm::PreferenceStore::SetInt("SELECTEDTANKER", 3);
    StartLevel(4);
    auto& tankers = TankerSelectionScript::Instance()->Tanker;
    for (size_t i = 0; i < tankers.size(); ++i) EXPECT_EQ(tankers[i]->activeSelf(), i == 3) << i;
    EXPECT_EQ(OilTankarScript::Instance()->carIndex, 3);
}

TEST_F(ControllerTest, StoredPaintIsAppliedWhenPresentAndInRange) {
    struct Case {
        const char* what;
        int tanker;
        // Optional, because 0 is a real paint and could not also mean that no key is stored.
        std::optional<int> paint;  // none: no key stored
        bool painted;
    };
    // The first two cases share tanker 1, so "no key" has to run before "paint 6" stores one. With
    // eight paints the valid indices are 0 to 7, which makes 8 the first value past the end.
    const Case cases[] = {{"no key", 1, std::nullopt, false},
                          {"paint 6", 1, 6, true},
                          {"paint 0", 4, 0, true},
                          {"no such material", 2, 8, false},
                          {"below zero", 3, -1, false}};
    // Each case paints a tanker the earlier cases left alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hm::PreferenceStore::SetInt("SELECTEDTANKER", c.tanker);
        if (c.paint) hm::PreferenceStore::SetInt(PaintKey(c.tanker), *c.paint);
        StartLevel(3);
        OilTankarScript* t = OilTankarScript::Instance();
        const hm::MaterialRef& shown = t->body->GetComponent<hm::MeshRenderer>()->material;
        if (c.painted) {
            EXPECT_EQ(shown, t->colors[static_cast<size_t>(*c.paint)]);
        } else {
            // An unpainted tanker is recognised by its catalogue body colour; the stored selection
            // also serves as the catalogue index.
            EXPECT_EQ(shown->color, tankers::GameCatalogue().tankers[static_cast<size_t>(c.tanker)].body);
        }
        // A stored paint that is none of the eight says so and stays for the player to replace.
        const bool outOfRange = c.paint && !c.painted;
        // Checks absence as well as presence of the message: value_or(0) only fills in a number
        // for the case without a key, where no such line may appear.
        EXPECT_EQ(LogHas(PaintKey(c.tanker) + " " + std::to_string(c.paint.value_or(0)) +
                         " is not one of the tanker's 8 paints; it keeps its scene paint"),
                  outOfRange);
        if (c.paint) {
            EXPECT_EQ(hm::PreferenceStore::GetInt(PaintKey(c.tanker)), *c.paint);
        }
    }
}

TEST_F(ControllerTest, ChaseCameraPullsBackWhileTheTankIsShown) {
    StartLevel(3);
    OilTankarScript* t = OilTankarScript::Instance();
    auto* camera = t->GetComponent<hm::VehicleCameraSettings>();
    rt_->RunFrame();
    EXPECT_FLOAT_EQ(camera->distance, 16);
    EXPECT_FLOAT_EQ(camera->height, 2.85f);
    t->OilTanker->SetActive(false);
    // The camera settings are compared after a frame has run with the tank hidden: distance drops
    // from 16 to 9.
    rt_->RunFrame();
    EXPECT_FLOAT_EQ(camera->distance, 9);
    EXPECT_FLOAT_EQ(camera->height, 3);
}
