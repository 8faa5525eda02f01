#pragma once
// Where each scene stands in the build: loads by index name them from here. The scenes' builders
// are listed in src/builders/scenes.cpp.

constexpr int kStartScene = 0;
constexpr int kMenuScene = 1;
constexpr int kGameplayScene = 2;
constexpr int kLoadingScene = 3;
// The small scene that the second loading behaviour hands over to.
constexpr int kSecondLoaderTarget = 5;

constexpr const char* kStartSceneName = "Start";
constexpr const char* kMenuSceneName = "Menu";
constexpr const char* kGameplaySceneName = "Gameplay";
constexpr const char* kLoadingSceneName = "Loading";
constexpr const char* kSecondLoaderTargetName = "Scene5";
