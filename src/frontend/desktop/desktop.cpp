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

#include <epoxy/gl.h>

#include "engine/core/runtime.h"
#include "engine/prefs/data_files.h"
#include "engine/scenario/runner.h"
#include "frontend/desktop/audio_bridge.h"
#include "frontend/desktop/input_bridge.h"
#include "frontend/desktop/scene_draw.h"
#include "frontend/desktop/scene_frame.h"
#include "frontend/desktop/vehicle_effects.h"
#include "frontend/desktop/vehicle_sounds.h"
#include "frontend/gl/renderer3d.h"
#include "frontend/gl/screenshot.h"
#include "frontend/gl/ui_renderer.h"
#include "frontend/input_script.h"
#include "frontend/sdl/sound.h"
#include "frontend/sdl/window.h"

namespace hm::frontend {
namespace {

constexpr int kDefaultScreenshotFrames = 120;
constexpr double kLongestFrameSeconds = 0.1;  // a stall (window dragged, debugger) is not simulated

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
    const SceneFrame& frame = *static_cast<const SceneFrame*>(context);
    auto objectOf = [&](const Hotspot& h) -> const GameObject* {
        auto w = frame.widgets.find(h.id);
        if (w == frame.widgets.end() || !w->second.target) return nullptr;
        return w->second.Pedal() ? nullptr : &w->second.target->gameObject();
    };
    auto isCover = [&](const Hotspot& h) {
        auto w = frame.widgets.find(h.id);
        return w != frame.widgets.end() && w->second.kind == Widget::Kind::Cover;
    };
    for (auto it = frame.hotspots.rbegin(); it != frame.hotspots.rend(); ++it) {
        const GameObject* obj = objectOf(*it);
        if (!obj || obj->name() != name || isCover(*it)) continue;
        glm::vec2 centre{it->rect.x + it->rect.w * 0.5f, it->rect.y + it->rect.h * 0.5f};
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
    const engine::FileRead read =
        engine::ReadRegularFile(path, scenario::kMaxScriptBytes, engine::Links::kFollowed);
    if (read.result != engine::ReadResult::kRead) {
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

}  // namespace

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

int RunDesktop(engine::Runtime& runtime, const DesktopOptions& options) {
    std::optional<InputScriptPlayer> script;
    if (!options.inputScript.empty()) {
        std::optional<std::vector<ScriptStep>> steps = LoadScript(options.inputScript);
        if (!steps) return 2;
        script.emplace(std::move(*steps));
    }
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.hidden = options.hidden;
    bool screenshot = !options.screenshotPath.empty();
    bool fixedSteps = screenshot || script;  // pictures that come out the same every run
    wo.vsync = options.vsync && !fixedSteps;
    std::string error;
    std::unique_ptr<Window> window = Window::Create(wo, &error);
    if (window) {
        window->SetSafeInsets(options.safeInsets);
        window->SetDensity(options.density);
    }
    // Declared after the window, so they let go of their GL objects while its context still exists.
    Renderer3D renderer;
    UiRenderer ui;
    if (!window || !renderer.Init(&error) || !ui.Init(&error)) {
        std::fprintf(stderr, "haulmark: no window (%s)\n", error.c_str());
        return kDesktopUnavailable;
    }
    std::unique_ptr<SoundSystem> sound;
    if (!options.mute) {
        sound = SoundSystem::Open(&error);
        if (!sound) runtime.Log(false, "Desktop: playing without sound (" + error + ")");
    }
    std::unique_ptr<AudioBridge> audio = sound ? std::make_unique<AudioBridge>(*sound) : nullptr;
    std::unique_ptr<VehicleSounds> vehicle = sound ? std::make_unique<VehicleSounds>(*sound) : nullptr;
    SceneDrawer drawer(renderer, ui);
    VehicleEffects effects;
    PointerRouter pointers;
    int frames = options.frames > 0 ? options.frames : (screenshot ? kDefaultScreenshotFrames : 0);
    if (script && options.frames <= 0) frames = script->LastFrame();

    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    int exitCode = 0;
    const engine::SceneData* scene = runtime.activeScene();
    SceneFrame shown =
        CollectScene(runtime, UiSpace::ForWindow(window->DrawableWidth(), window->DrawableHeight()));
    for (int frame = 1; !runtime.quitRequested(); ++frame) {
        InputFrame input = window->PollInput();
        if (input.quitRequested) break;
        if (script) {
            for (const std::string& problem : script->Apply(frame, input, LocateWidget, &shown)) {
                std::fprintf(stderr, "haulmark: %s\n", problem.c_str());
                exitCode = 1;
            }
        }
        // What the player sees is last frame's picture, so presses go to its widgets.
        PointerResult pointer = pointers.Update(input, shown.hotspots);
        FeedInput(runtime, input, pointer, shown);

        Clock::time_point now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // Screenshots step by the target frame rate, so the same run gives the same picture.
        runtime.RunFrame(fixedSteps ? -1.0 : std::min(dt, kLongestFrameSeconds));
        const bool newScene = runtime.activeScene() != scene;
        if (newScene) {  // a new scene: nothing is held any more
            scene = runtime.activeScene();
            pointers.Reset();
        }
        if (audio) audio->Update(runtime);
        if (vehicle) vehicle->Update(runtime, static_cast<float>(runtime.time().unscaledDeltaTime));

        effects.Update(PresetForLevel(runtime.settings().qualityLevel));

        shown = CollectScene(runtime, input.Space());
        // Still within the load: the last picture stays up while the new scene's models are built.
        if (newScene) drawer.Prepare(shown);
        ShowPresses(shown, pointer);
        drawer.Draw(shown, &effects.particles());
        if (options.afterFrame) options.afterFrame(frame, shown);
        bool lastFrame = frames > 0 && frame >= frames;
        if (script)
            for (const std::string& file : script->Screenshots(frame))
                if (!SaveFrame(*window, file)) exitCode = 1;
        if (lastFrame && screenshot && !SaveFrame(*window, options.screenshotPath)) exitCode = 1;
        window->SwapBuffers();
        if (lastFrame || (script && script->QuitAt(frame))) break;
        // Without vsync (or with a fast display) keep to the game's frame rate.
        if (!fixedSteps && runtime.settings().targetFrameRate > 0) {
            auto budget = std::chrono::duration<double>(1.0 / runtime.settings().targetFrameRate);
            auto spent = Clock::now() - now;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    runtime.QuitApp();
    return exitCode;
}

}  // namespace hm::frontend
