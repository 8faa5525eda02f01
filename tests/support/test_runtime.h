#pragma once
// What every test that runs the engine shares: a quiet headless runtime on a data folder of its own,
// and the few questions tests ask of a run.
#include <algorithm>
#include <string>
#include <string_view>

#include "runtime/core/runtime.h"
#include "support/temp_folder.h"

namespace hm::testing {

// A headless runtime on `folder` that keeps its log to itself.
inline runtime::RuntimeOptions QuietHeadless(const TempFolder& folder) {
    return {folder.string(), /*echoLog=*/false, /*headless=*/true};
}

inline void RunFrames(runtime::Runtime& rt, int n) {
    for (int i = 0; i < n; ++i) rt.RunFrame();
}

// A log line holds `text`; with `error`, only lines of that level count.
inline bool Logged(const runtime::Runtime& rt, std::string_view text) {
    for (auto& l : rt.logLines())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}
inline bool Logged(const runtime::Runtime& rt, std::string_view text, bool error) {
    for (auto& l : rt.logLines())
        if (l.error == error && l.text.find(text) != std::string::npos) return true;
    return false;
}

inline int TimesPlayed(const runtime::Runtime& rt, std::string_view clip) {
    return static_cast<int>(std::count(rt.audio().playedClips.begin(), rt.audio().playedClips.end(), clip));
}
inline bool Played(const runtime::Runtime& rt, std::string_view clip) {
    return TimesPlayed(rt, clip) > 0;
}

}  // namespace hm::testing
