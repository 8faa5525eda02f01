#pragma once
// The two loading behaviours: each waits five seconds of game time, then hands over.
#include "platform/object.h"
#include "platform/reflect.h"

// The shared countdown: the time scale goes back to 1 at start (the previous scene may have left it
// at 0 or 0.001), then `Timer` counts down in scaled frame time.
class TimedHandOver : public hm::Component {
  public:
    float Timer = 5;
    void Start() override;
    void Update() override;

  protected:
    virtual void HandOver() = 0;
};

// The loading scene: loads the build index in MainMenuScript::levelToLoad.
class LoadingScript : public TimedHandOver {
  public:
    static void Reflect(hm::ClassBuilder<LoadingScript>& c);

  protected:
    void HandOver() override;
};

// Loads build index 5, with MainMenuScript::levelToLoad as the load mode (0 replace, 1 add).
class loading2 : public TimedHandOver {
  public:
    static void Reflect(hm::ClassBuilder<loading2>& c);

  protected:
    void HandOver() override;
};
