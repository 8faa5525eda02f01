// The main menu: its two kinds of scene start, the cash labels, the buttons and the exit confirmation.
#include "menu_fixture.h"
#include "menus/main_menu_script.h"
#include "menus/oil_tankar_selection_ui.h"
#include "platform/app.h"
#include "platform/time.h"

namespace {
constexpr int kMenu = 1;

class MainMenu : public MenuTest {
  protected:
    // The scene is not loaded in a SetUp here, because some tests must change stored keys or the
    // clock before the menu starts.
    MainMenuScript& Menu() { return MainMenuScript::Instance(); }
    void Press(const char* op) { hm::CallOperation(Menu(), op); }
    // Gathers the five labels that show the same cash amount, so one comparison against five equal
    // strings catches a label that was left behind.
    std::vector<std::string> CashTexts() {
        MainMenuScript& m = Menu();
        return {m.TruckSelCashLabel->text, m.MainMenuSelCashLabel->text, m.LevelSelCashLabel->text,
                m.ModeSelCashLabel->text, m.LevelSelCashLabel2->text};
    }
};

TEST_F(MainMenu, NormalStartOpensTheMainPanelWithItsMusicAndRestartsTheClock) {
    // Nearly stops the clock beforehand, so that the 1 checked below can only come from the scene
    // start.
    hm::Time::SetTimeScale(0.001f);
    Load(kMenu);
    MainMenuScript& m = Menu();
    EXPECT_TRUE(m.thisPanel->activeSelf());
    EXPECT_FALSE(m.truckPanel->activeSelf());
    EXPECT_TRUE(m.MainSoundSource->activeSelf());
    EXPECT_FALSE(m.TruckSelectionSound->activeSelf());
    EXPECT_TRUE(m.Environment->activeSelf());
    EXPECT_EQ(hm::Application::targetFrameRate(), 30);
    EXPECT_TRUE(hm::Application::neverSleep());
    EXPECT_FLOAT_EQ(hm::Time::timeScale(), 1);
    EXPECT_EQ(CashTexts(), std::vector<std::string>(5, "0"));  // fresh install
}

TEST_F(MainMenu, BackFromGameplayOpensTheGarageAndConsumesTheRequest) {
    // Must be stored before Load, since the menu reads the request when its scene starts.
    hm::PreferenceStore::SetInt("GoToGarage", 1);
    hm::Time::SetTimeScale(0.001f);
    Load(kMenu);
    MainMenuScript& m = Menu();
    EXPECT_TRUE(m.truckPanel->activeSelf());
    EXPECT_TRUE(m.truckPanel->GetComponent<OilTankarSelectionUI>()->enabled());
    EXPECT_FALSE(m.thisPanel->activeSelf());
    // The request counts once: if the key stayed at 1, the next start of the menu would open the
    // garage again.
    EXPECT_EQ(Int("GoToGarage"), 0);
    // The menu leaves the clock alone here; the garage's own start sets it going.
    EXPECT_FLOAT_EQ(hm::Time::timeScale(), 1);
}

TEST_F(MainMenu, CashLabelsFollowEveryChangeWithinOneFrame) {
    Load(kMenu);
    hm::PreferenceStore::SetInt("CASH", 1234567);
    // The amount is written to the store directly and no label is told, so the frame step has to
    // read the store and refresh the texts.
    Frames(1);
    EXPECT_EQ(CashTexts(), std::vector<std::string>(5, "1234567"));  // no separators
}

TEST_F(MainMenu, PlayOpensTheGarageWithItsMusic) {
    Load(kMenu);
    Press("PlayButton");
    MainMenuScript& m = Menu();
    EXPECT_FALSE(m.thisPanel->activeSelf());
    EXPECT_TRUE(m.truckPanel->activeSelf());
    EXPECT_TRUE(m.TruckSelectionSound->activeSelf());
    EXPECT_FALSE(m.MainSoundSource->activeSelf());
    EXPECT_FALSE(m.LevelSelectionSound->activeSelf());
    EXPECT_TRUE(Played("ButtonClick"));
}

// One panel with the operations that show and hide it. A null open means that no button shows the
// panel. The panel is a pointer to member because the cases are built before any menu exists; each
// test applies it to its own live menu.
struct PanelCase {
    const char* open;
    const char* close;
    hm::Ref<hm::GameObject> MainMenuScript::*panel;
};
class MenuPanels : public MainMenu, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(MenuPanels, ButtonsShowAndHideTheirPanel) {
    Load(kMenu);
    const PanelCase c = GetParam();
    if (c.open)
        Press(c.open);
    else
        (Menu().*c.panel)->SetActive(true);  // shown by a reward
    // The parentheses around the member access are needed, because -> binds tighter than .* and
    // would otherwise be applied to the pointer to member.
    EXPECT_TRUE((Menu().*c.panel)->activeSelf());
    Press(c.close);
    EXPECT_FALSE((Menu().*c.panel)->activeSelf());
}
INSTANTIATE_TEST_SUITE_P(
    Panels, MenuPanels,
    ::testing::Values(PanelCase{"RewardedPanel", "CloseRewardedPanel", &MainMenuScript::rewardedPanel},
                      PanelCase{"RateUsButton", "CloseRateUsButton", &MainMenuScript::RateUsPanel},
                      PanelCase{nullptr, "CloseWeldone", &MainMenuScript::welDonePanel}));

TEST_F(MainMenu, LinkButtonsHandTheirAddressUnchangedToTheOpener) {
    Load(kMenu);
    MainMenuScript& m = Menu();
    m.rateUsLink = "rate-address";
    m.moreGamesLink = "";  // an empty setting still goes to the opener
    m.privacyPolicyLink = "privacy-address";
    // Only opens the prompt and hands over no address, which is why four presses leave three
    // entries in the list below.
    Press("RateUsButton");
    Press("RateUs");
    Press("MoreGamesButton");
    Press("PrivacyPolicyButton");
    // Compares the whole list, so the order of the presses, the empty entry and the absence of
    // extra openings are all checked.
    EXPECT_EQ(rt_.device().openedUrls, (std::vector<std::string>{"rate-address", "", "privacy-address"}));
    EXPECT_TRUE(m.RateUsPanel->activeSelf());  // the prompt stays open
}

TEST_F(MainMenu, MenuLinksAreTheSceneSettings) {
    Load(kMenu);
    EXPECT_EQ(Menu().privacyPolicyLink, HAULMARK_PRIVACY_POLICY_URL);
    // The store address is put together from the host setting and the package id of the device, so
    // it changes with the package id.
    EXPECT_EQ(Menu().rateUsLink,
              std::string(HAULMARK_STORE_HOST) + "/store/apps/details?id=" + rt_.device().packageId);
}

TEST_F(MainMenu, ExitConfirmationNoHidesItAndYesQuits) {
    Load(kMenu);
    Press("QuitButton");
    MainMenuScript& m = Menu();
    // Stops the test here if the panel did not open, as the steps below work on it.
    ASSERT_TRUE(m.quitPanel->activeSelf());
    auto* quit = m.quitPanel->GetComponent<QuitScript>();
    // Hiding the panel does not destroy it, so the same component pointer serves again for the Yes
    // button further down.
    hm::CallOperation(*quit, "NoQuitButton");
    EXPECT_FALSE(m.quitPanel->activeSelf());
    EXPECT_FALSE(rt_.quitRequested());
    Press("QuitButton");
    hm::CallOperation(*quit, "YesQuitButton");
    // Quitting is only recorded as a request on the runtime, so the test process goes on and can
    // check it.
    EXPECT_TRUE(rt_.quitRequested());
}

TEST_F(MainMenu, InstanceWithoutAMenuSceneMakesAnEmptyController) {
    // Scene 3 is the loading scene, which has no menu controller, so the first call of Menu() has
    // to create one.
    Load(3);
    MainMenuScript& m = Menu();
    EXPECT_EQ(m.gameObject().name(), "General");
    m.PlayClick();  // no click sound wired: nothing happens
    // A second call must find the controller made by the first and not create another.
    EXPECT_EQ(&Menu(), &m);
}

TEST_F(MainMenu, LevelDelayHidesTheLevelScreenForHalfASecondBehindTheOverlay) {
    Load(kMenu);
    MainMenuScript& m = Menu();
    // Shown by hand first, so that hiding it and bringing it back are both visible changes.
    m.levelPanel->SetActive(true);
    Press("LevelDelay");
    EXPECT_TRUE(m.blackScreen->activeSelf());
    EXPECT_FALSE(m.levelPanel->activeSelf());
    // At 30 frames a second this is 12 frames, short of the 15 that make half a second. The 6
    // frames added below bring the total to 18, just past it.
    Seconds(0.4);
    EXPECT_FALSE(m.levelPanel->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(m.levelPanel->activeSelf());
}

TEST_F(MainMenu, TheOverlayClearsItselfAfterHalfASecond) {
    Load(kMenu);
    MainMenuScript& m = Menu();
    m.blackScreen->SetActive(true);
    // 18 frames at 30 a second, three more than the half second needs.
    Seconds(0.6);
    EXPECT_FALSE(m.blackScreen->activeSelf());
}

}  // namespace
