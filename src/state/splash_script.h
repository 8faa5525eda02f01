#pragma once
// The start scene: the consent panel, the privacy-policy button and the five-second hand-over to the
// menu scene.
#include "platform/object.h"
#include "platform/reflect.h"

class SplashScript : public hm::Component {
  public:
    hm::Ref<hm::GameObject> Consent;
    float Timer = 5;
    // The app-open ad has been asked for in this run (set by the main menu).
    static bool AppOpenShown;
    // Test switch: marks every level completed at start.
    bool testLevels = false;

    void Start() override;
    void Update() override;

    void Yes();
    void No();
    void PP();
    void LoadNextScene();

    static void Reflect(hm::ClassBuilder<SplashScript>& c);
};
