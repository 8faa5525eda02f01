#pragma once
// A fresh app on an empty data folder, driven frame by frame through the headless runtime.
#include <gtest/gtest.h>
#include <cmath>

#include <string>

#include "platform/object.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "runtime/core/runtime.h"
#include "support/test_runtime.h"

class MenuTest : public ::testing::Test {
  protected:
    // Launching resets the run-wide statics that an earlier test may have changed.
    MenuTest() : rt_(hm::testing::QuietHeadless(dir_)) { rt_.Launch(); }

    void Frames(int n) { hm::testing::RunFrames(rt_, n); }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * rt_.settings().targetFrameRate))); }
    // Runs frames until the active scene is `index`; false after `maxFrames`.
    bool RunUntilScene(int index, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (hm::SceneManager::ActiveSceneIndex() == index) return true;
            rt_.RunFrame();
        }
        return hm::SceneManager::ActiveSceneIndex() == index;
    }
    // Loads a scene at once (as a scene change after a frame would) and runs its first frame.
    void Load(int index) {
        rt_.LoadNow(index);
        rt_.RunFrame();
    }
    template <class T>
    T& Live() {
        T* t = hm::FindObjectOfType<T>(true);
        if (!t) throw std::runtime_error("no live component of the asked type");
        return *t;
    }
    bool Logged(const std::string& text, bool error = false) const {
        return hm::testing::Logged(rt_, text, error);
    }
    bool Played(const std::string& clip) const { return hm::testing::Played(rt_, clip); }
    static int Int(const char* key) { return hm::PreferenceStore::GetInt(key); }

    hm::testing::TempFolder dir_;
    hm::runtime::Runtime rt_;
};
