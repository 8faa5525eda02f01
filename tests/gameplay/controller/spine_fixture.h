#pragma once
// A headless runtime with the gameplay scene loaded at a chosen level and mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/gameplay/gameplay_scene.h"
#include "engine/core/runtime.h"
#include "gameplay/controller/general.h"
#include "gameplay/controller/oil_tankar_script.h"
#include "platform/preference_store.h"
#include "platform/reflect.h"
#include "state/scene_indices.h"

class SpineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-spine-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        rt_ = std::make_unique<hm::engine::Runtime>(hm::engine::RuntimeOptions{dir_, false, true});
        General::once2 = false;
        OilTankarScript::health = 1.0f;
        SetMode(1);
    }
    void TearDown() override {
        rt_.reset();
        std::filesystem::remove_all(dir_);
    }

    // ModeSelection.ModeSelected, the mode the menus chose.
    static void SetMode(int mode) {
        const hm::ClassInfo* info = hm::ClassRegistry::Get().Find("ModeSelection");
        ASSERT_NE(info, nullptr);
        info->FindField("ModeSelected")->set(nullptr, mode);
    }

    // Loads the gameplay scene with "LeveL" = level and runs its first frame (scene start).
    void StartLevel(int level, int mode = 1) {
        hm::PreferenceStore::SetInt("LeveL", level);
        SetMode(mode);
        rt_->LoadNow(kGameplayScene);
        rt_->RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt_->RunFrame();
    }
    // Runs frames until `seconds` of unscaled time have passed.
    void Seconds(double seconds) {
        const double end = rt_->unscaledTime + seconds;
        while (rt_->unscaledTime < end - 1e-9) rt_->RunFrame();
    }

    General& G() {
        General* g = General::Existing();
        if (!g) throw std::runtime_error("no General in the scene");
        return *g;
    }
    // A field by its registered name (private ones included), as the scenario runner reads it.
    template <class T>
    static T Field(hm::Component& c, std::string_view name) {
        const hm::FieldInfo* f = hm::ClassRegistry::Get().Of(c)->FindField(name);
        if (!f) throw std::runtime_error("no field " + std::string(name));
        return std::get<T>(f->get(&c));
    }
    bool LogHas(std::string_view text) const {
        for (auto& l : rt_->logLines())
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }
    bool Played(std::string_view clip) const {
        for (auto& c : rt_->playedClips)
            if (c == clip) return true;
        return false;
    }
    int PlayedCount(std::string_view clip) const {
        int n = 0;
        for (auto& c : rt_->playedClips) n += c == clip;
        return n;
    }

    std::string dir_;
    std::unique_ptr<hm::engine::Runtime> rt_;
};
