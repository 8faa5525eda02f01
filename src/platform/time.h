#pragma once
// Frame time. deltaTime = unscaled frame duration x timeScale; physics steps every fixedDeltaTime
// (0.02 s) of scaled time. Headless, every frame lasts exactly 1 / target frame rate of unscaled time.
namespace hm {

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();          // scaled seconds since start
    static double unscaledTime();  // unscaled seconds since start
    static double realtimeSinceStartup();
    static long long frameCount();
    static long long fixedStepCount();  // physics steps so far: tells one step from the next
};

}  // namespace hm
