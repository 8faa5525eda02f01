#pragma once
// A headless runtime with the gameplay scene loaded at a chosen level and mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "builders/gameplay_scene/gameplay_scene.h"
#include "gameplay/controller/general.h"
#include "gameplay/controller/oil_tankar_script.h"
#include "platform/preference_store.h"
#include "platform/reflect.h"
#include "runtime/core/runtime.h"
#include "state/scene_indices.h"
#include "support/test_runtime.h"

class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt_ = std::make_unique<hm::runtime::Runtime>(hm::testing::QuietHeadless(dir_));
        General::once2 = false;
        OilTankarScript::health = 1.0f;
        SetMode(1);
    }
    void TearDown() override { rt_.reset(); }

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
    void Frames(int n) { hm::testing::RunFrames(*rt_, n); }
    // Runs frames until `seconds` of unscaled time have passed.
    void Seconds(double seconds) {
        const double end = rt_->time().unscaledTime + seconds;
        while (rt_->time().unscaledTime < end - 1e-9) rt_->RunFrame();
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
    bool LogHas(std::string_view text) const { return hm::testing::Logged(*rt_, text); }
    bool Played(std::string_view clip) const { return hm::testing::Played(*rt_, clip); }
    int PlayedCount(std::string_view clip) const { return hm::testing::TimesPlayed(*rt_, clip); }

    hm::testing::TempFolder dir_;
    std::unique_ptr<hm::runtime::Runtime> rt_;
};
