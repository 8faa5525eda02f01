#pragma once
// What the gameplay controller asks of the rest of the game: the chosen mode and the scene hand-over of
// the menus, the fuel-filling zones, the tutorial's completion screen, and the ad and reward
// services. Each call does nothing when the part it reaches is not in the run.
class General;

namespace controller_outside {

// ModeSelection.ModeSelected: 1 city, 2 off-road (1 when the menus are not in the build).
int ChosenMode();
// MainMenuScript.levelToLoad.
void SetSceneToLoad(int buildIndex);
// The engine stop starts a fuel fill, but only while a fuel-filling zone holds the tanker.
void StartFuelFillIfHeld();
// A fuel fill runs, in a zone of either kind.
bool FuelFillRunning();
// Shows the tutorial's panel with its completion screen.
void ShowTutorialCompleteScreen();

// The ad manager, when it exists.
void ShowInterstitial();
void HideBanner();
void HideOrShowCurrentBanner(bool status);

// Rewarded videos through the reward manager, when it exists.
void ShowRewardedCash();
void ShowRewardedRepair();
void ShowRewardedDoubleReward(General& general);

}  // namespace controller_outside
