#pragma once
// A fresh runtime with the scripted ad service in manual mode, a data folder of its own, and
// helpers to build the service objects as a scene would (fields set before the object wakes).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gameplay/controller/general.h"
#include "gameplay/controller/oil_tankar_script.h"
#include "platform/preference_store.h"
#include "runtime/core/runtime.h"
#include "runtime/service_backends/analytics_service.h"
#include "runtime/service_backends/scripted_ads.h"
#include "services/ads_manager_wrapper.h"
#include "services/fb_analytics.h"
#include "support/test_runtime.h"

class ServiceFixture : public ::testing::Test {
  protected:
    ServiceFixture() { Fresh(); }
    // A new app run on an empty data folder (for tables of cases that each need a clean start).
    void Fresh() {
        rt.reset();
        folder.Empty();
        hm::runtime::ScriptedAds::Get().ResetRun();
        hm::runtime::ScriptedAds::Get().automatic = false;
        auto& analytics = hm::runtime::AnalyticsService::Get();
        analytics.ResetRun();
        analytics.status = hm::analytics::DependencyStatus::Available;
        analytics.manual = false;
        Logger::IsActivated = true;
        OilTankarScript::health = 1.0f;
        General::once2 = false;
        rt = std::make_unique<hm::runtime::Runtime>(hm::testing::QuietHeadless(folder));
    }
    ~ServiceFixture() override {
        rt.reset();
        hm::runtime::ScriptedAds::Get().ResetRun();
        hm::runtime::ScriptedAds::Get().automatic = true;
    }

    hm::runtime::ScriptedAds& ads() { return hm::runtime::ScriptedAds::Get(); }
    void Frames(int n) { hm::testing::RunFrames(*rt, n); }
    bool Logged(const std::string& text, bool error) const { return hm::testing::Logged(*rt, text, error); }

    // Adds a component to a new object the way a scene does: `setUp` fills the fields before the
    // component wakes.
    template <class T, class F>
    T* Build(const char* name, F setUp) {
        auto* go = hm::GameObject::Create(name);
        go->SetActive(false);
        T* t = go->AddComponent<T>();
        setUp(*t);
        go->SetActive(true);
        return t;
    }

    AdsManagerWrapper* MakeManager(bool testAds = false) {
        return Build<AdsManagerWrapper>("AdsManager", [testAds](AdsManagerWrapper& m) {
            m.interStitialadUnitId = "scene/interstitial";
            m.interStitialadUnitIdStatic = "scene/gameplay";
            m.RewardedadUnitId = "scene/rewarded";
            m.BanneradUnitId = "scene/banner";
            m.BanneradUnitIdRect = "scene/rect";
            m.OpenAdUnitId = "scene/open";
            m.Test_ads = testAds;
        });
    }
    // A manager whose first frame has run and whose service has reported initialisation.
    AdsManagerWrapper* InitialisedManager() {
        AdsManagerWrapper* m = MakeManager();
        Frames(1);
        ads().CompleteInit();
        return m;
    }
    // Loads a rewarded video and answers its load.
    void LoadedVideo(AdsManagerWrapper* m) {
        m->LoadRewarded();
        ads().AnswerLoad("rewarded", true);
    }

    hm::testing::TempFolder folder;
    const std::string dir = folder.string();
    std::unique_ptr<hm::runtime::Runtime> rt;
};
