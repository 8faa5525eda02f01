#pragma once
// A runtime with one small scene built by the test, for the desktop bridge's tests.
#include <unistd.h>

#include <functional>

#include "engine/core/runtime.h"
#include "platform/object.h"

namespace hm::frontend::testing {

inline constexpr int kTestSceneIndex = 90;

// Builds `build` as scene 90 in a fresh runtime and runs one frame so that everything has started.
class SceneRuntime {
  public:
    explicit SceneRuntime(std::function<void()> build) : runtime_({"/tmp/hm-desktop-test-" + std::to_string(getpid()), false, true}) {
        engine::RegisterScene(kTestSceneIndex, "DesktopTest", std::move(build));
        runtime_.LoadNow(kTestSceneIndex);
        runtime_.RunFrame();
    }
    engine::Runtime& operator*() { return runtime_; }
    engine::Runtime* operator->() { return &runtime_; }

  private:
    engine::Runtime runtime_;
};

}  // namespace hm::frontend::testing
