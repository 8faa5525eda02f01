#pragma once
// A runtime with its own data folder, test scenes at build indexes the game does not use, and a
// component that records every callback it gets.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/object.h"
#include "platform/scene.h"
#include "runtime/core/runtime.h"
#include "support/test_runtime.h"

namespace hm::testing {

// Build indexes for the tests' own scenes, far above the game's.
constexpr int kSceneA = 100, kSceneB = 101, kSceneC = 102;

using EventLog = std::vector<std::string>;

// Records "<object>.<Callback>" for each lifecycle callback, and runs an optional hook in it.
class Recorder : public Component {
  public:
    explicit Recorder(EventLog* log) : log_(log) {}
    std::function<void(Recorder&, const std::string&)> hook;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const std::string& callback) {
        log_->push_back(gameObject().name() + "." + callback);
        if (hook) hook(*this, callback);
    }
    EventLog* log_;
};

class RuntimeTest : public ::testing::Test {
  protected:
    TempFolder dir;
    EventLog events;  // before the runtime: its teardown still records
    runtime::Runtime rt{QuietHeadless(dir)};

    // Registers `build` as scene `index` and loads it now.
    void LoadScene(int index, std::function<void()> build, const std::string& name = "") {
        runtime::RegisterScene(index, name.empty() ? "Test" + std::to_string(index) : name, std::move(build));
        rt.LoadNow(index);
    }
    Recorder* Record(GameObject* o) { return o->AddComponent<Recorder>(&events); }
    GameObject* Recorded(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        Record(o);
        return o;
    }
    void Frames(int n) { RunFrames(rt, n); }
    // The events recorded since the last call.
    EventLog Take() {
        EventLog out;
        out.swap(events);
        return out;
    }
    // Only the events of one callback kind, e.g. "Update".
    static EventLog Only(const EventLog& log, const std::string& callback) {
        EventLog out;
        for (auto& e : log)
            if (e.size() > callback.size() &&
                e.compare(e.size() - callback.size(), callback.size(), callback) == 0 &&
                e[e.size() - callback.size() - 1] == '.')
                out.push_back(e);
        return out;
    }
    bool Logged(const std::string& part) const { return hm::testing::Logged(rt, part); }
};

}  // namespace hm::testing
