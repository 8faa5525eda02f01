#pragma once
// Scenes by build index. A load requested during a frame takes effect after that frame has finished,
// so the caller's remaining work runs first.
#include <string>
#include <string_view>
#include <vector>

namespace hm {

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneManager {
  public:
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, int mode) {
        LoadScene(buildIndex, static_cast<LoadSceneMode>(mode));
    }
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static int ActiveSceneIndex();
    static std::string ActiveSceneName();
    static void ReloadActiveScene() { LoadScene(ActiveSceneIndex()); }
};

}  // namespace hm
