#pragma once
// The level screen: the chosen mode's tiles, a lock over every level not yet open, one
// watch-a-video button per mode, and the hand-over to the loading scene.
#include <vector>

#include "platform/object.h"
#include "platform/reflect.h"

class LevelManager : public hm::Component {
  public:
    static hm::Ref<LevelManager> instance;
    hm::Ref<hm::GameObject> thisPanel;
    hm::Ref<hm::GameObject> ModesSelectionPanel;
    hm::Ref<hm::GameObject> truckPanel;
    // Entry k lies over the tile of level k + 2 (33 entries, levels 2-34).
    std::vector<hm::Ref<hm::GameObject>> LevelLocked;
    // Position m stands on the mode's (m + 2)-th level; the last positions are placeholders.
    std::vector<hm::Ref<hm::GameObject>> watchVideoButtons_Mode1;  // 25 entries
    std::vector<hm::Ref<hm::GameObject>> watchVideoButtons_Mode2;  // 10 entries
    // Index of the video unlock waiting for its reward.
    int i = 0;
    static int LevelToLoad;  // declared, never used

    // The live controller, else the one in the scene (shown or not).
    static LevelManager& Instance();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    template <int N>
    void L() {
        StartLevel(N);
    }
    void SelectMissionButton();
    void CheckLocks();
    void Reward_video_button_check();
    void reward_video_check();
    void BackToTruck();
    void BackToModesSelection();

    static void Reflect(hm::ClassBuilder<LevelManager>& c);

  private:
    void StartLevel(int tile);
};
