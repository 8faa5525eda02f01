#include "frontend/desktop/desktop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "frontend/desktop/audio_bridge.h"
#include "frontend/desktop/input_bridge.h"
#include "frontend/desktop/scene_draw.h"
#include "frontend/desktop/scene_frame.h"
#include "frontend/desktop/vehicle_effects.h"
#include "frontend/desktop/vehicle_sounds.h"
#include "frontend/gl/gl_api.h"
#include "frontend/gl/renderer3d.h"
#include "frontend/gl/screenshot.h"
#include "frontend/gl/ui_renderer.h"
#include "frontend/growing_file.h"
#include "frontend/input_script.h"
#include "frontend/sdl/sound.h"
#include "frontend/sdl/window.h"
#include "frontend/ui_space.h"
#include "runtime/core/runtime.h"
#include "runtime/prefs/data_files.h"
#include "runtime/scenario/runner.h"

namespace hm::frontend {
namespace {

// Used for a screenshot run when neither a frame count nor a script sets the length.
constexpr int kDefaultScreenshotFrames = 120;
// After a two-second stall the game advances by 0.1 s, not 2 s, so nothing leaps ahead in one
// step.
constexpr double kLongestFrameSeconds = 0.1;  // a stall (window dragged, debugger) is not simulated

// Accepts whole numbers from 1 to 100000 and leaves *out untouched on failure. Text with no digits
// leaves end at the start, and "12a" leaves it on the 'a', so both are refused. A number too big
// for long comes back as its limit and fails the range check.
bool ParseInt(const char* text, int* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v <= 0 || v > 100000) return false;
    *out = static_cast<int>(v);
    return true;
}

// `out.size()` numbers between `lowest` and `highest`, separated by commas.
bool ParseFloats(const char* text, std::span<float> out, float lowest, float highest) {
    const char* at = text;
    for (size_t i = 0; i < out.size(); ++i) {
        char* end = nullptr;
        const float v = std::strtof(at, &end);
        if (end == at || !(v >= lowest && v <= highest)) return false;
        out[i] = v;
        const char expected = i + 1 < out.size() ? ',' : '\0';
        if (*end != expected) return false;
        at = end + 1;
    }
    return true;
}

// The centre of the shown widget on an object of that name (for scripted clicks), unless another
// widget lies over that point: a player's press would land on that one.
std::optional<glm::vec2> LocateWidget(const std::string& name, void* context, std::string* why) {
    // RunDesktop passes the address of its `shown` frame as the context, so the cast must stay in
    // step with that call.
    const SceneFrame& frame = *static_cast<const SceneFrame*>(context);
    // Gives null for a driving control, an unknown id or a widget without a target. Such a hotspot
    // cannot be found by name, but it can still cover another one.
    auto objectOf = [&](const Hotspot& h) -> const GameObject* {
        auto w = frame.widgets.find(h.id);
        if (w == frame.widgets.end() || !w->second.target) return nullptr;
        return w->second.Pedal() ? nullptr : &w->second.target->gameObject();
    };
    auto isCover = [&](const Hotspot& h) {
        auto w = frame.widgets.find(h.id);
        return w != frame.widgets.end() && w->second.kind == Widget::Kind::Cover;
    };
    // Later hotspots lie on top, so the walk runs backwards and the first match is the topmost
    // one. If that one is covered the search ends there, without trying a lower widget of the same
    // name.
    for (auto it = frame.hotspots.rbegin(); it != frame.hotspots.rend(); ++it) {
        const GameObject* obj = objectOf(*it);
        if (!obj || obj->name() != name || isCover(*it)) continue;
        glm::vec2 centre{it->rect.x + it->rect.w * 0.5f, it->rect.y + it->rect.h * 0.5f};
        // Only hotspots above the match are tested. With a rect at x 100 and width 40 the centre
        // is x 120, and whatever on top contains that point would take the press.
        for (auto above = frame.hotspots.rbegin(); above != it; ++above) {
            if (!above->rect.Contains(centre)) continue;
            const GameObject* cover = objectOf(*above);
            *why = "covered by '" + (cover ? cover->name() : std::string("a driving control")) + "'";
            return std::nullopt;
        }
        return centre;
    }
    *why = "no shown widget has that name";
    return std::nullopt;
}

std::optional<std::vector<ScriptStep>> LoadScript(const std::string& path) {
    // A regular file of bounded size, as a scenario script: a pipe would wait, a device never end.
    const runtime::FileRead read =
        runtime::ReadRegularFile(path, scenario::kMaxScriptBytes, runtime::Links::kFollowed);
    if (read.result != runtime::ReadResult::kRead) {
        std::fprintf(stderr, "haulmark: cannot read input script '%s'%s%s\n", path.c_str(),
                     read.error.empty() ? "" : ": ", read.error.c_str());
        return std::nullopt;
    }
    try {
        return ParseInputScript(read.bytes);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "haulmark: %s: %s\n", path.c_str(), e.what());
        return std::nullopt;
    }
}

// A load frees the old scene and the building's scratch (models, terrain levels) in the middle of
// the heap, where the allocator keeps it for the process; handed back, it leaves the resident size.
void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Must run between Draw and SwapBuffers, since the contents of the back buffer are undefined after
// a swap.
bool SaveFrame(const Window& window, const std::string& path) {
    std::string error;
    Image image = ReadFramebuffer(window.DrawableWidth(), window.DrawableHeight());
    if (WritePng(path, image, &error)) return true;
    std::fprintf(stderr, "haulmark: %s\n", error.c_str());
    return false;
}

// A button or sprite held down reacts at once: its face darkens and sinks a little, as a key does.
void ShowPresses(SceneFrame& frame, const PointerResult& pointer) {
    for (uint64_t id : pointer.held) {
        auto w = frame.widgets.find(id);
        if (w == frame.widgets.end() || !w->second.target || w->second.Pedal()) continue;
        if (w->second.kind != Widget::Kind::Button && w->second.kind != Widget::Kind::Sprite) continue;
        const GameObject* face = &w->second.target->gameObject();
        for (UiItem& item : frame.ui) {
            if (item.object != face || item.kind != UiItemKind::Panel) continue;
            item.color = glm::vec4(glm::vec3(item.color) * 0.78f, item.color.a);
            const float inset = std::min(item.rect.w, item.rect.h) * 0.03f;
            item.rect = {item.rect.x + inset, item.rect.y + inset, item.rect.w - 2 * inset,
                         item.rect.h - 2 * inset};
        }
    }
}

#ifdef __EMSCRIPTEN__
const SceneFrame* pageShown = nullptr;  // the page's last picture, for haulmark_locate
Window* pageWindow = nullptr;           // the canvas's window, for the page's safe area

// The centre of the shown driving control of that kind ("Gas", "Brake", "SteerLeft", "SteerRight",
// "Wheel"), topmost first.
std::optional<glm::vec2> LocateControl(const SceneFrame& frame, const std::string& kind) {
    static const std::pair<const char*, Widget::Kind> kinds[] = {{"Gas", Widget::Kind::Gas},
                                                                 {"Brake", Widget::Kind::Brake},
                                                                 {"SteerLeft", Widget::Kind::SteerLeft},
                                                                 {"SteerRight", Widget::Kind::SteerRight},
                                                                 {"Wheel", Widget::Kind::Wheel}};
    for (const auto& [name, k] : kinds) {
        if (kind != name) continue;
        for (auto it = frame.hotspots.rbegin(); it != frame.hotspots.rend(); ++it) {
            auto w = frame.widgets.find(it->id);
            if (w != frame.widgets.end() && w->second.kind == k)
                return glm::vec2{it->rect.x + it->rect.w * 0.5f, it->rect.y + it->rect.h * 0.5f};
        }
    }
    return std::nullopt;
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// The page's tests press what a player sees: where on the canvas (in drawable pixels, "x,y") the
// widget on the named object, or the driving control of that kind, shows now; else why not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* haulmark_locate(const char* name) {
    static std::string answer;
    std::string why = "no picture yet";
    std::optional<glm::vec2> at;
    if (pageShown && name) {
        at = LocateControl(*pageShown, name);
        if (!at) at = LocateWidget(name, const_cast<SceneFrame*>(pageShown), &why);
    }
    if (at) {
        const glm::vec2 px = pageShown->space.ToPixels(*at);
        answer = std::to_string(px.x) + "," + std::to_string(px.y);
    } else {
        answer = "error: " + why;
    }
    return answer.c_str();
}

// The screen the last picture was laid out for: "width,height,density,left,top,right,bottom", the
// canvas and its safe area's margins in drawable pixels (the page's tests check what it was told).
extern "C" EMSCRIPTEN_KEEPALIVE const char* haulmark_screen() {
    static std::string answer;
    if (!pageShown) return "error: no picture yet";
    const UiSpace& s = pageShown->space;
    const Rect safe = s.ToPixels(s.safe), box = s.PixelBox();
    answer = std::to_string(s.pixelWidth) + "," + std::to_string(s.pixelHeight) + "," +
             std::to_string(s.density) + "," + std::to_string(safe.x - box.x) + "," +
             std::to_string(safe.y - box.y) + "," + std::to_string(box.Right() - safe.Right()) + "," +
             std::to_string(box.Bottom() - safe.Bottom());
    return answer.c_str();
}

// The page's safe area (a notch, rounded corners, the home bar), in drawable pixels, whenever the
// browser's insets change.
extern "C" EMSCRIPTEN_KEEPALIVE void haulmark_set_safe_insets(float left, float top, float right,
                                                              float bottom) {
    if (pageWindow) pageWindow->SetSafeInsets({left, top, right, bottom});
}
#endif

bool DesktopAvailable() {
    return DisplayAvailable();
}

int ParseDesktopFlag(DesktopOptions& o, int argc, char** argv, int i, std::string* error) {
    if (i < 0 || i >= argc) return 0;
    std::string flag = argv[i];
    auto bad = [&](const std::string& why) {
        if (error) *error = flag + ": " + why;
        return -1;
    };
    if (flag == "--fullscreen") return o.fullscreen = true, 1;
    if (flag == "--no-vsync") return o.vsync = false, 1;
    if (flag == "--mute") return o.mute = true, 1;
    if (flag == "--hidden") return o.hidden = true, 1;
    if (flag == "--follow") return o.followScript = true, 1;
    if (flag != "--screenshot" && flag != "--frames" && flag != "--size" && flag != "--input-script" &&
        flag != "--safe-area" && flag != "--density")
        return 0;
    if (i + 1 >= argc) return bad("needs a value");
    const char* value = argv[i + 1];
    if (flag == "--screenshot" || flag == "--input-script") {
        if (!*value) return bad("needs a file name");
        (flag == "--screenshot" ? o.screenshotPath : o.inputScript) = value;
    } else if (flag == "--safe-area") {
        float edges[4];
        if (!ParseFloats(value, edges, 0, 4000))
            return bad(std::string("'") + value + "' is not four pixel counts like 0,0,0,0 (0 to 4000)");
        o.safeInsets = {edges[0], edges[1], edges[2], edges[3]};
    } else if (flag == "--density") {
        if (!ParseFloats(value, std::span<float>(&o.density, 1), 0.5f, 8))
            return bad(std::string("'") + value + "' is not a density from 0.5 to 8");
    } else if (flag == "--frames") {
        if (!ParseInt(value, &o.frames))
            return bad(std::string("'") + value + "' is not a frame count from 1 to 100000");
    } else {
        const char* x = std::strchr(value, 'x');
        std::string w(value, x ? x - value : std::strlen(value));
        int width = 0, height = 0;
        if (!x || !ParseInt(w.c_str(), &width) || !ParseInt(x + 1, &height) || width < 320 || height < 180)
            return bad(std::string("'") + value + "' is not a size like 1280x720 (at least 320x180)");
        o.width = width;
        o.height = height;
    }
    return 2;
}

namespace {

// Everything a shown game holds between frames. The desktop loops on Frame(); the browser hands it
// to the page's animation frames, since a page must return to the browser after each one.
class DesktopSession {
  public:
    DesktopSession(runtime::Runtime& runtime, const DesktopOptions& options)
        : runtime_(runtime), options_(options) {}

    // kDesktopUnavailable (with the reason on standard error) or 2 when it cannot start; else 0.
    int Start() {
        if (options_.followScript && options_.inputScript.empty()) {
            std::fprintf(stderr, "haulmark: --follow needs --input-script FILE\n");
            return 2;
        }
        if (options_.followScript) {
            script_.emplace(std::vector<ScriptStep>{});
            follow_.emplace();
            growing_.emplace(options_.inputScript);
        } else if (!options_.inputScript.empty()) {
            std::optional<std::vector<ScriptStep>> steps = LoadScript(options_.inputScript);
            if (!steps) return 2;
            script_.emplace(std::move(*steps));
        }
        WindowOptions wo;
        wo.width = options_.width;
        wo.height = options_.height;
        wo.fullscreen = options_.fullscreen;
        wo.hidden = options_.hidden;
        screenshot_ = !options_.screenshotPath.empty();
        fixedSteps_ = screenshot_ || script_;  // pictures that come out the same every run
        wo.vsync = options_.vsync && !fixedSteps_;
        std::string error;
        window_ = Window::Create(wo, &error);
        if (!window_) return Unavailable(error);
        window_->SetSafeInsets(options_.safeInsets);
        window_->SetDensity(options_.density);
        renderer_ = std::make_unique<Renderer3D>();
        ui_ = std::make_unique<UiRenderer>();
        if (!renderer_->Init(&error) || !ui_->Init(&error)) return Unavailable(error);
        if (!options_.mute) {
            sound_ = SoundSystem::Open(&error);
            if (!sound_) runtime_.Log(false, "Desktop: playing without sound (" + error + ")");
        }
        if (sound_) {
            audio_ = std::make_unique<AudioBridge>(*sound_);
            vehicle_ = std::make_unique<VehicleSounds>(*sound_);
        }
        drawer_ = std::make_unique<SceneDrawer>(*renderer_, *ui_);
        frames_ = options_.frames > 0 ? options_.frames : (screenshot_ ? kDefaultScreenshotFrames : 0);
        if (script_ && !follow_ && options_.frames <= 0) frames_ = script_->LastFrame();
        last_ = Clock::now();
        scene_ = runtime_.activeScene();
        // The game's full-screen choice is followed when it changes, so a --fullscreen start stands
        // until the player chooses otherwise.
        fullScreenAsked_ = runtime_.settings().fullScreen;
        shown_ =
            CollectScene(runtime_, UiSpace::ForWindow(window_->DrawableWidth(), window_->DrawableHeight()));
        if (follow_) {
            ReadFollowed();
            if (!fileProblem_.empty()) return 2;  // a wrong path would wait for ever
        }
        return 0;
    }

    // One frame: input, the game's step, sound and the picture. False once the game is over.
    bool Frame() {
        if (runtime_.quitRequested()) return false;
        if (follow_) {
            ReadFollowed();
            if (stopFollowing_) return false;
            if (!NextFrameWritten()) return !stopFollowing_;
        }
        ++frame_;
        InputFrame input = window_->PollInput();
        if (input.quitRequested) return false;
        if (script_) {
            for (const std::string& problem : script_->Apply(frame_, input, LocateWidget, &shown_)) {
                std::fprintf(stderr, "haulmark: %s\n", problem.c_str());
                exitCode_ = 1;
            }
        }
        // What the player sees is last frame's picture, so presses go to its widgets.
        PointerResult pointer = pointers_.Update(input, shown_.hotspots);
        FeedInput(runtime_, input, pointer, shown_, &keysAndPads_);

        Clock::time_point now = Clock::now();
        double dt = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        // Screenshots step by the target frame rate, so the same run gives the same picture.
        runtime_.RunFrame(fixedSteps_ ? -1.0 : std::min(dt, kLongestFrameSeconds));
        const bool newScene = runtime_.activeScene() != scene_;
        if (newScene) {  // a new scene: nothing is held any more
            scene_ = runtime_.activeScene();
            pointers_.Reset();
        }
        if (runtime_.settings().fullScreen != fullScreenAsked_) {
            fullScreenAsked_ = runtime_.settings().fullScreen;
            if (!fixedSteps_) window_->SetFullscreen(fullScreenAsked_);
        }
        if (audio_) audio_->Update(runtime_);
        if (vehicle_) vehicle_->Update(runtime_, static_cast<float>(runtime_.time().unscaledDeltaTime));
        effects_.Update(RenderPresetFor(runtime_.settings().qualityPreset));

        shown_ = CollectScene(runtime_, input.Space());
        if (shown_.hasCamera) effects_.ShakeView(shown_.camera);
        // Still within the load: the last picture stays up while the new scene's models are built.
        if (newScene) {
            drawer_->Prepare(shown_, SceneModels(runtime_));
            ReturnFreedMemory();
        }
        ShowPresses(shown_, pointer);
        FadeTouchControls(shown_, keysAndPads_.touchControls);
        ShowFocus(shown_, keysAndPads_.focus);
#ifdef __EMSCRIPTEN__
        pageShown = &shown_;
        pageWindow = window_.get();
#endif
        drawer_->Draw(shown_, &effects_.particles());
        if (options_.afterFrame) options_.afterFrame(frame_, shown_);
        bool lastFrame = frames_ > 0 && frame_ >= frames_;
        if (script_)
            for (const std::string& file : script_->Screenshots(frame_))
                if (!SaveFrame(*window_, file)) exitCode_ = 1;
        if (lastFrame && screenshot_ && !SaveFrame(*window_, options_.screenshotPath)) exitCode_ = 1;
        window_->SwapBuffers();
        if (frame_ == 1) {
            runtime_.Log(false, "Desktop: first picture shown");
            renderer_->StartSurfaces();  // not needed before the menu's 3D scene, seconds later
        }
        if (lastFrame || (script_ && script_->QuitAt(frame_))) return false;
#ifdef __EMSCRIPTEN__
        // The browser paces the frames; the page may keep each one's cost (its speed figures).
        const double spentMs = std::chrono::duration<double, std::milli>(Clock::now() - now).count();
        EM_ASM(
            {
                if (Module.onFrame) Module.onFrame($0);
            },
            spentMs);
#else
        // Without vsync (or with a fast display) keep to the game's frame rate.
        if (!fixedSteps_ && runtime_.settings().targetFrameRate > 0) {
            auto budget = std::chrono::duration<double>(1.0 / runtime_.settings().targetFrameRate);
            auto spent = Clock::now() - now;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
#endif
        return true;
    }

    int exitCode() const {
        return exitCode_;
    }

  private:
    using Clock = std::chrono::steady_clock;

    // Takes the lines written to a followed script since the last look. A picture or the end
    // written after the frame it follows was played is taken now; a wrong line is told and skipped.
    void ReadFollowed() {
        std::string problem;
        std::vector<ScriptStep> added;
        for (const std::string& line : growing_->NewLines(&problem)) {
            try {
                follow_->Read(line, ++linesRead_, &added);
            } catch (const std::invalid_argument& e) {
                std::fprintf(stderr, "haulmark: %s: %s\n", options_.inputScript.c_str(), e.what());
                exitCode_ = 1;
            }
        }
        if (!problem.empty() && problem != fileProblem_)  // told once, not at every look
            std::fprintf(stderr, "haulmark: input script: %s\n", problem.c_str());
        fileProblem_ = problem;
        for (const ScriptStep& s : added) {
            if (s.frame > frame_) continue;
            if (s.kind == ScriptStep::Kind::Quit) stopFollowing_ = true;
            if (s.kind != ScriptStep::Kind::Screenshot) continue;
            if (frame_ == 0) {
                std::fprintf(stderr,
                             "haulmark: %s: input script line %d: no frame is played yet to picture\n",
                             options_.inputScript.c_str(), s.line);
                exitCode_ = 1;
                continue;
            }
            drawer_->Draw(shown_, &effects_.particles());  // the same picture again, to read it back
            if (!SaveFrame(*window_, s.text)) exitCode_ = 1;
        }
        script_->Add(std::move(added));
    }

    // True when the next frame's input is written. Else the game waits a moment with no time
    // passing; the window stays open to its events, so it can still be closed.
    bool NextFrameWritten() {
        if (frame_ + 1 < follow_->nextFrame()) {
            waiting_ = false;
            return true;
        }
        if (!waiting_) std::fprintf(stderr, "haulmark: input script: waiting after frame %d\n", frame_);
        waiting_ = true;
        if (window_->PollInput().quitRequested) stopFollowing_ = true;
        if (options_.whileWaiting) options_.whileWaiting(frame_);
#ifndef __EMSCRIPTEN__
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
#endif
        return false;
    }

    int Unavailable(const std::string& error) {
        std::fprintf(stderr, "haulmark: no window (%s)\n", error.c_str());
        return kDesktopUnavailable;
    }

    runtime::Runtime& runtime_;
    DesktopOptions options_;
    std::optional<InputScriptPlayer> script_;
    std::optional<FollowedSteps> follow_;  // the script is written as it plays (--follow)
    std::optional<GrowingFile> growing_;
    int linesRead_ = 0;
    std::string fileProblem_;  // why the followed file could not be read at the last look
    bool waiting_ = false, stopFollowing_ = false;
    bool screenshot_ = false, fixedSteps_ = false;
    std::unique_ptr<Window> window_;
    // Declared after the window, so they let go of their GL objects while its context still exists.
    std::unique_ptr<Renderer3D> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SoundSystem> sound_;
    std::unique_ptr<AudioBridge> audio_;
    std::unique_ptr<VehicleSounds> vehicle_;
    std::unique_ptr<SceneDrawer> drawer_;
    VehicleEffects effects_;
    PointerRouter pointers_;
    KeysAndPads keysAndPads_;
    bool fullScreenAsked_ = false;
    int frames_ = 0, frame_ = 0, exitCode_ = 0;
    Clock::time_point last_;
    const runtime::SceneData* scene_ = nullptr;
    SceneFrame shown_;
};

}  // namespace

int RunDesktop(runtime::Runtime& runtime, const DesktopOptions& options) {
    DesktopSession session(runtime, options);
    if (int status = session.Start(); status != 0) return status;
    while (session.Frame()) {
    }
    runtime.QuitApp();
    return session.exitCode();
}

#ifdef __EMSCRIPTEN__
int StartDesktopInPage(std::unique_ptr<runtime::Runtime> runtime, const DesktopOptions& options) {
    struct Running {
        std::unique_ptr<runtime::Runtime> runtime;
        DesktopSession session;
    };
    runtime::Runtime& game = *runtime;
    auto* running = new Running{std::move(runtime), DesktopSession(game, options)};
    if (int status = running->session.Start(); status != 0) {
        delete running;
        return status;
    }
    // The page calls a frame at each of its animation frames until the game is over; what the game
    // keeps lives on the heap, since main has returned by then.
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* r = static_cast<Running*>(arg);
            if (r->session.Frame()) return;
            emscripten_cancel_main_loop();
            pageShown = nullptr;
            pageWindow = nullptr;
            r->runtime->QuitApp();
            delete r;
        },
        running, 0, false);
    return 0;
}
#endif

}  // namespace hm::frontend
