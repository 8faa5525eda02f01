#pragma once
// A runtime with one small scene built by the test, for the desktop bridge's tests.
#include <functional>

#include "frontend/ui_space.h"
#include "platform/object.h"
#include "runtime/core/runtime.h"
#include "support/test_runtime.h"

namespace hm::frontend::testing {

inline constexpr int kTestSceneIndex = 90;

// `obj` is `root` or lies under it.
inline bool Inside(const GameObject* obj, const GameObject* root) {
    for (; obj; obj = obj->parent())
        if (obj == root) return true;
    return false;
}

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Builds `build` as scene 90 in a fresh runtime and runs one frame so that everything has started.
class SceneRuntime {
  public:
    explicit SceneRuntime(std::function<void()> build) : runtime_(hm::testing::QuietHeadless(folder_)) {
        runtime::RegisterScene(kTestSceneIndex, "DesktopTest", std::move(build));
        runtime_.LoadNow(kTestSceneIndex);
        runtime_.RunFrame();
    }
    runtime::Runtime& operator*() { return runtime_; }
    runtime::Runtime* operator->() { return &runtime_; }

  private:
    hm::testing::TempFolder folder_;
    runtime::Runtime runtime_;
};

}  // namespace hm::frontend::testing
