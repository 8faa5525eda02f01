#include "frontend/desktop/desktop.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include <epoxy/gl.h>

#include "engine/core/runtime.h"
#include "frontend/desktop/audio_bridge.h"
#include "frontend/desktop/input_bridge.h"
#include "frontend/desktop/scene_draw.h"
#include "frontend/desktop/scene_frame.h"
#include "frontend/renderer3d.h"
#include "frontend/screenshot.h"
#include "frontend/sound.h"
#include "frontend/ui_renderer.h"
#include "frontend/window.h"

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

}  // namespace

bool DesktopAvailable() { return DisplayAvailable(); }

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
    if (flag != "--screenshot" && flag != "--frames" && flag != "--size") return 0;
    if (i + 1 >= argc) return bad("needs a value");
    const char* value = argv[i + 1];
    if (flag == "--screenshot") {
        if (!*value) return bad("needs a file name");
        o.screenshotPath = value;
    } else if (flag == "--frames") {
        if (!ParseInt(value, &o.frames)) return bad(std::string("'") + value + "' is not a frame count from 1 to 100000");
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
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.hidden = options.hidden;
    bool screenshot = !options.screenshotPath.empty();
    wo.vsync = options.vsync && !screenshot;
    std::string error;
    std::unique_ptr<Window> window = Window::Create(wo, &error);
    Renderer3D renderer;
    UiRenderer ui;
    if (window && (!renderer.Init(&error) || !ui.Init(&error))) window.reset();
    if (!window) {
        std::fprintf(stderr, "haulmark: no window (%s)\n", error.c_str());
        return kDesktopUnavailable;
    }
    std::unique_ptr<SoundSystem> sound;
    if (!options.mute) {
        sound = SoundSystem::Open(&error);
        if (!sound) runtime.Log(false, "Desktop: playing without sound (" + error + ")");
    }
    std::unique_ptr<AudioBridge> audio = sound ? std::make_unique<AudioBridge>(*sound) : nullptr;
    SceneDrawer drawer(renderer, ui);
    PointerRouter pointers;
    int frames = options.frames > 0 ? options.frames : (screenshot ? kDefaultScreenshotFrames : 0);

    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    int exitCode = 0;
    const engine::SceneData* scene = runtime.activeScene();
    SceneFrame shown = CollectScene(runtime);
    for (int frame = 1; !runtime.quitRequested(); ++frame) {
        const InputFrame& input = window->PollInput();
        if (input.quitRequested) break;
        // What the player sees is last frame's picture, so presses go to its widgets.
        PointerResult pointer = pointers.Update(input, shown.hotspots);
        FeedInput(runtime, input, pointer, shown);

        Clock::time_point now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // Screenshots step by the target frame rate, so the same run gives the same picture.
        runtime.RunFrame(screenshot ? -1.0 : std::min(dt, kLongestFrameSeconds));
        if (runtime.activeScene() != scene) {  // a new scene: nothing is held any more
            scene = runtime.activeScene();
            pointers.Reset();
        }
        if (audio) audio->Update(runtime);

        shown = CollectScene(runtime);
        drawer.Draw(shown, window->DrawableWidth(), window->DrawableHeight());
        bool lastFrame = frames > 0 && frame >= frames;
        if (lastFrame && screenshot) {
            Image image = ReadFramebuffer(window->DrawableWidth(), window->DrawableHeight());
            if (!WritePng(options.screenshotPath, image, &error)) {
                std::fprintf(stderr, "haulmark: %s\n", error.c_str());
                exitCode = 1;
            }
        }
        window->SwapBuffers();
        if (lastFrame) break;
        // Without vsync (or with a fast display) keep to the game's frame rate.
        if (!screenshot && runtime.targetFrameRate > 0) {
            auto budget = std::chrono::duration<double>(1.0 / runtime.targetFrameRate);
            auto spent = Clock::now() - now;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    runtime.QuitApp();
    return exitCode;
}

}  // namespace hm::frontend
