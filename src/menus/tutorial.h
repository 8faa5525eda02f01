#pragma once
// The first-run tutorial of the gameplay scene: a spoken welcome and a welcome screen, then an
// instructions screen, then the level's objective panel. The completion screen's continue button
// records the tutorial as done and replays the scene on the next level.
#include "platform/object.h"
#include "platform/reflect.h"

class Tutorial : public hm::Component {
  public:
    static hm::Ref<Tutorial> instance;
    hm::Ref<hm::GameObject> TutorialPanel;
    hm::Ref<hm::GameObject> WelcomeScreen;
    hm::Ref<hm::GameObject> TutorialScreen;
    hm::Ref<hm::GameObject> CompleteScreen;

    // The registered controller; else the one in the scene; else a new object "Tutorial".
    static Tutorial& Instance();

    void Awake() override;
    void Start() override;
    void StartTutorialButton();
    void TapToContinueButton();
    void ContinueButton();

    static void Reflect(hm::ClassBuilder<Tutorial>& c);
};
