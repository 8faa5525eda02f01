// The haulmark executable: the desktop game, or headless runs and scenario scripts.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "runtime/core/runtime.h"
#include "runtime/scenario/runner.h"
#include "runtime/scenario_syntax/script.h"
#include "runtime/service_backends/desktop_ads.h"
#include "tools/autopilot/autopilot.h"
#include "tools/autopilot/key_hands.h"

#if defined(HAULMARK_HAS_FRONTEND) && __has_include("frontend/desktop/desktop.h")
#include "frontend/desktop/desktop.h"
#define HAULMARK_DESKTOP 1
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

constexpr const char* kUsage =
    "usage: haulmark [--headless] [--data-dir DIR] [--script FILE | --autoplay] [--frames N] [--quiet]\n"
    "                [--verbose] [window options]\n"
    "\n"
    "  --headless       run without a window (the default when there is no display)\n"
    "  --data-dir DIR   the folder for saved progress, the event log and the window's debug log\n"
    "                   (default: $XDG_DATA_HOME/haulmark, else ~/.local/share/haulmark; without\n"
    "                   either the game asks for one)\n"
    "  --script FILE    run a scenario script; exit 0 when every expect held, 1 when one failed,\n"
    "                   2 when the script has an error (headless only)\n"
    "  --autoplay       play a fresh install through all 34 levels with the autopilot, one line a\n"
    "                   level; exit 0 when every level was won, 1 otherwise (headless only; in a\n"
    "                   scratch folder unless --data-dir names one)\n"
    "  --last-level N   with --autoplay: stop after level N (1 to 34; default 34)\n"
    "  --keys-only      with --autoplay: drive by the keys a player has (W/S/A/D and space, all or\n"
    "                   nothing, through the keyboard's steering), looking again every 0.25 s\n"
    "  --frames N       run N frames, then stop (headless with no script: from scene 0, default 300)\n"
    "  --quiet          do not echo the debug log to standard error\n"
    "  --verbose        echo the whole debug log to standard error (a window keeps it quiet and\n"
    "                   writes it to haulmark.log in the data folder, last run's beside it)\n"
    "  --help           show this text\n"
#ifdef HAULMARK_DESKTOP
    "\nWindow options (without --headless):\n"
    "  --size WxH           the window's size, at least 320x180 (default 1280x720)\n"
    "  --fullscreen         fill the screen\n"
    "  --no-vsync           do not wait for the display between frames\n"
    "  --mute               no sound\n"
    "  --hidden             do not show the window (for pictures and tests)\n"
    "  --screenshot FILE    save the last frame as PNG (after 120 frames unless --frames says)\n"
    "  --input-script FILE  play a file of timed clicks, keys and screenshots\n"
    "                       (example: tests/frontend/desktop/game_tour.txt)\n"
    "  --follow             the input script is written while the game plays it: its steps\n"
    "                       follow one another and the game waits for each (see the README)\n"
    "  --safe-area L,T,R,B  keep the controls this many pixels clear of each edge (a phone's notch)\n"
    "  --density D          pixels per density-independent pixel (default: the display's)\n"
#endif
    ;

struct Options {
    bool headless = false;
    bool quiet = false;
    bool verbose = false;
    bool autoplay = false;
    bool keysOnly = false;
    std::string dataDir;
    std::string script;
    long long frames = 300;
    bool framesGiven = false;
    int lastLevel = 34;
#ifdef HAULMARK_DESKTOP
    hm::frontend::DesktopOptions desktop;
#endif
};

// Nullopt (after printing why) when the command line is not understood.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "haulmark: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--keys-only") {
            o.keysOnly = true;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return std::nullopt;
            if (!*v) {
                std::fprintf(stderr, "haulmark: --data-dir needs a folder name\n");
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (a == "--script") {
            const char* v = value("--script");
            if (!v) return std::nullopt;
            if (!*v) {  // an empty name would run the game as if no script were given
                std::fprintf(stderr, "haulmark: --script needs a file name\n");
                return std::nullopt;
            }
            o.script = v;
        } else if (a == "--last-level") {
            const char* v = value("--last-level");
            if (!v) return std::nullopt;
            auto n = hm::scenario::ParseInteger(v);
            if (!n || *n < 1 || *n > 34) {
                std::fprintf(stderr, "haulmark: --last-level needs a level from 1 to 34, got '%s'\n", v);
                return std::nullopt;
            }
            o.lastLevel = static_cast<int>(*n);
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return std::nullopt;
            auto n = hm::scenario::ParseInteger(v);
            if (!n || *n < 0) {
                std::fprintf(stderr, "haulmark: --frames needs a whole number of 0 or more, got '%s'\n", v);
                return std::nullopt;
            }
            o.frames = *n;
            o.framesGiven = true;
        } else {
#ifdef HAULMARK_DESKTOP
            std::string error;
            int used = hm::frontend::ParseDesktopFlag(o.desktop, argc, argv, i, &error);
            if (used < 0) {
                std::fprintf(stderr, "haulmark: %s\n", error.c_str());
                return std::nullopt;
            }
            if (used > 0) {
                i += used - 1;
                continue;
            }
#endif
            std::fprintf(stderr, "haulmark: unknown option '%s' (see --help)\n", a.c_str());
            return std::nullopt;
        }
    }
    if (!o.script.empty() && o.framesGiven) {
        std::fprintf(stderr,
                     "haulmark: --frames is for runs without a script; a script runs its own frames\n");
        return std::nullopt;
    }
    if (!o.script.empty() && !o.headless) {
        std::fprintf(stderr, "haulmark: --script runs headless only; add --headless\n");
        return std::nullopt;
    }
    if (o.lastLevel != 34 && !o.autoplay) {
        std::fprintf(stderr, "haulmark: --last-level is for --autoplay\n");
        return std::nullopt;
    }
    if (o.keysOnly && !o.autoplay) {
        std::fprintf(stderr, "haulmark: --keys-only is for --autoplay\n");
        return std::nullopt;
    }
    if (o.autoplay && (!o.headless || !o.script.empty())) {
        std::fprintf(stderr, "haulmark: --autoplay runs headless and without a script; add --headless\n");
        return std::nullopt;
    }
    return o;
}

// A fresh install in a folder of its own, so that an autopilot run never plays on (and over) the
// player's saved progress; removed afterwards.
int Autoplay(const Options& o) {
    std::string dir = o.dataDir;
    std::string scratch;
    if (dir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "haulmark-autoplay-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder for the autopilot's run");
        dir = scratch = pattern;
    }
    int won = 0;
    {
        hm::runtime::Runtime rt({dir, !o.quiet, true});
        won = o.keysOnly ? hm::autopilot::PlayThroughByKeys(rt, std::cout, o.lastLevel)
                         : hm::autopilot::PlayThrough(rt, std::cout, o.lastLevel);
    }
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
    return won == o.lastLevel ? 0 : 1;
}

int RunHeadless(const Options& o) {
    if (o.autoplay) return Autoplay(o);
    hm::runtime::Runtime rt({o.dataDir, !o.quiet, true});
    if (!o.script.empty()) return hm::scenario::RunScriptFile(rt, o.script, std::cout, std::cerr);
    rt.Launch();
    for (long long i = 0; i < o.frames && !rt.quitRequested(); ++i) rt.RunFrame();
    rt.QuitApp();
    return 0;
}

// Runs the game in a window; nothing when there is no display (the caller then runs headless).
std::optional<int> RunWindowed([[maybe_unused]] const Options& o) {
#ifdef HAULMARK_DESKTOP
    if (hm::frontend::DesktopAvailable()) {
        hm::frontend::DesktopOptions desktop = o.desktop;
        if (o.framesGiven) desktop.frames = static_cast<int>(std::min<long long>(o.frames, 1 << 30));
        int status = hm::frontend::kDesktopUnavailable;
        {
            // A player's terminal stays quiet; the log goes to the data folder.
            hm::runtime::Runtime rt({o.dataDir, o.verbose && !o.quiet, false, true});
            // A player's window gets ads a player can see and close; scripts keep the scripted ones.
            // Stopped on every way out, a failed start-up too, so its worker never outlives main.
            // A scripted window run gets no ads: a card that happened to load in time would take
            // the script's clicks, and the same script must play the same way every run.
            hm::runtime::DesktopAdTimings timings;
            if (!desktop.inputScript.empty()) timings.load = std::chrono::hours(24);
            struct AdsInWindow {
                hm::runtime::DesktopAds& ads;
                explicit AdsInWindow(hm::runtime::DesktopAdTimings t) : ads(hm::runtime::UseDesktopAds(t)) {}
                ~AdsInWindow() {
                    ads.Stop();
                    hm::runtime::SetAdBackend(nullptr);
                }
            } ads(timings);
            rt.Launch();
            status = hm::frontend::RunDesktop(rt, desktop);
        }
        if (status != hm::frontend::kDesktopUnavailable) return status;
    }
    std::fprintf(stderr, "haulmark: no display; running headless\n");
#else
    std::fprintf(stderr, "haulmark: built without the desktop front end; running headless\n");
#endif
    return std::nullopt;
}

}  // namespace

#ifdef __EMSCRIPTEN__
namespace {

// The browser's page: the player's progress lives in /data, which the page keeps in the browser's
// storage; the autopilot plays a fresh install in memory. Both return to the browser after every
// frame (or, for the autopilot, after a slice of frames) and carry on from its callbacks.
constexpr const char* kPageDataDir = "/data";
constexpr double kAutoplaySliceMs = 50;

int AutoplayInPage(const Options& o) {
    struct Run {
        hm::runtime::Runtime rt;
        hm::autopilot::PlayThroughRun run;
        int lastLevel;
        explicit Run(const Options& o)
            : rt({"/tmp/haulmark-autoplay", !o.quiet, true}),
              run(rt, std::cout, o.lastLevel),
              lastLevel(o.lastLevel) {}
    };
    std::filesystem::create_directories("/tmp/haulmark-autoplay");
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* r = static_cast<Run*>(arg);
            const double until = emscripten_get_now() + kAutoplaySliceMs;
            while (emscripten_get_now() < until) {
                if (r->run.Frame()) continue;
                const int won = r->run.won();
                std::cout << "autoplay: won " << won << " of " << r->lastLevel << std::endl;
                emscripten_cancel_main_loop();
                delete r;
                EM_ASM(
                    {
                        if (Module.onAutoplayDone) Module.onAutoplayDone($0);
                    },
                    won);
                return;
            }
        },
        new Run(o), 0, false);
    return 0;
}

hm::runtime::Runtime* pageGame = nullptr;  // the game the page shows, for haulmark_expect

int RunInPage(const Options& o) {
    if (o.autoplay) return AutoplayInPage(o);
    auto rt = std::make_unique<hm::runtime::Runtime>(
        hm::runtime::RuntimeOptions{o.dataDir.empty() ? kPageDataDir : o.dataDir, o.verbose, false, false});
    // The page's ads are the window's house-ad cards; they last as long as the page.
    hm::runtime::UseDesktopAds();
    rt->Launch();
    pageGame = rt.get();
    return hm::frontend::StartDesktopInPage(std::move(rt), o.desktop);
}

}  // namespace

// The page's view into the running game for its tests: scenario `expect` lines (and only those, so
// nothing can be changed through it) checked against the game between two frames. Returns "" when
// every line held, else what did not (the scenario's own failure or error text).
extern "C" EMSCRIPTEN_KEEPALIVE const char* haulmark_expect(const char* lines) {
    static std::string answer;
    if (!pageGame) return "the game is not running";
    std::string text(lines ? lines : "");
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.rfind("expect ", 0) != 0)
            return (answer = "only expect lines are taken, not '" + line + "'").c_str();
    std::ostringstream out, err;
    const int status = hm::scenario::RunScriptText(*pageGame, text, "page", out, err);
    answer = status == hm::scenario::kPassed ? "" : out.str() + err.str();
    if (status != hm::scenario::kPassed && answer.empty()) answer = "failed";
    return answer.c_str();
}
#endif

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    auto options = ParseOptions(argc, argv);
    if (!options) return 2;
    // A bad content file or another start-up fault ends the app with one line and status 2, in a
    // window as headless.
    try {
#ifdef __EMSCRIPTEN__
        return RunInPage(*options);
#endif
        if (!options->headless) {
            if (std::optional<int> status = RunWindowed(*options)) return *status;
        }
        return RunHeadless(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "haulmark: %s\n", e.what());
        return 2;
    }
}
