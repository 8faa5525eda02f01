#pragma once
// A fresh app on an empty data folder, driven frame by frame through the headless runtime.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/runtime.h"
#include "platform/object.h"
#include "platform/preference_store.h"
#include "platform/scene.h"

class MenuTest : public ::testing::Test {
  protected:
    // Launching resets the run-wide statics that an earlier test may have changed.
    MenuTest() : rt_(Options()) { rt_.Launch(); }

    static hm::engine::RuntimeOptions Options() {
        static int run = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string dir =
            (std::filesystem::temp_directory_path() / ("hm-menus-" + std::to_string(getpid()) + "-" +
                                                       std::string(info->test_suite_name()) + "-" + info->name() +
                                                       "-" + std::to_string(++run)))
                .string();
        std::filesystem::remove_all(dir);
        return {dir, false, true};
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt_.RunFrame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * rt_.targetFrameRate + 0.5)); }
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
        for (auto& l : rt_.logLines())
            if (l.error == error && l.text.find(text) != std::string::npos) return true;
        return false;
    }
    bool Played(const std::string& clip) const {
        return std::find(rt_.playedClips.begin(), rt_.playedClips.end(), clip) != rt_.playedClips.end();
    }
    static int Int(const char* key) { return hm::PreferenceStore::GetInt(key); }

    hm::engine::Runtime rt_;
};
