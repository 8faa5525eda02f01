#pragma once
// The two loading behaviours: each waits five seconds of game time, then hands over.
#include "platform/object.h"
#include "platform/reflect.h"

// The loading scene: loads the build index in MainMenuScript::levelToLoad.
class LoadingScript : public hm::Component {
  public:
    float Timer = 5;
    void Start() override;
    void Update() override;
    static void Reflect(hm::ClassBuilder<LoadingScript>& c);
};

// Loads build index 5, with MainMenuScript::levelToLoad as the load mode (0 replace, 1 add).
class loading2 : public hm::Component {
  public:
    float Timer = 5;
    void Start() override;
    void Update() override;
    static void Reflect(hm::ClassBuilder<loading2>& c);
};
