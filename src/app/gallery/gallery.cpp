// The gallery: the game's standard views rendered to PNG, for the README and for looking at the
// game's look in one go. Each view is a scenario script that sets the game up (headless frames, the
// autopilot driving where a view needs the rig on the road), then one frame drawn into a hidden
// window at 1280 x 720; every view is drawn again on a 20:9 phone's screen (2400 x 1080, "-20x9"
// before the extension) and a 4:3 tablet's (2048 x 1536, "-4x3"), each at its device's density, so
// that the labels and the fingertip targets are as large as on the device itself.
//
//   haulmark-gallery DIR [VIEW.png...]   (scripts/gallery DIR runs it under a virtual display)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "frontend/desktop/scene_draw.h"
#include "frontend/desktop/scene_frame.h"
#include "frontend/desktop/vehicle_effects.h"
#include "frontend/gl/renderer3d.h"
#include "frontend/gl/screenshot.h"
#include "frontend/gl/ui_renderer.h"
#include "frontend/sdl/window.h"
#include "runtime/core/runtime.h"
#include "runtime/scenario/runner.h"

namespace {

namespace fs = std::filesystem;

struct View {
    std::string file;
    std::string script;
    int width = 1280, height = 720;
    float density = 1;  // pixels per density-independent pixel
};

struct Shape {
    const char* suffix;
    int width, height;
    float density;
};
// The phone's short side is 360 density-independent pixels, the tablet's 600.
constexpr Shape kShapes[] = {
    {"", 1280, 720, 1}, {"-20x9", 2400, 1080, 1080.0f / 360}, {"-4x3", 2048, 1536, 1536.0f / 600}};

// A level loaded in the gameplay scene; `driver` "autopilot" lets the autopilot play it from there,
// "player" accepts the objective and starts the engine for the script to drive.
std::string Level(int level, int tanker, const char* driver = "player") {
    std::string s = "pref int Tutorial 1\npref int Consent 1\npref int SELECTEDTANKER " +
                    std::to_string(tanker) + "\nlaunch\nset ModeSelection.ModeSelected " +
                    (level > 24 ? "2" : "1") + "\npref int LeveL " + std::to_string(level) +
                    "\nload 2\nframes 1\n";
    if (std::string(driver) == "autopilot") return s + "autopilot on " + std::to_string(level) + "\n";
    return s + "call General.ContinueButton\ncall General.EngineStartButton\nframes 2\n";
}

// The garage on tanker `tanker`, in garage paint `paint` (1 to 8; 0 leaves it as it comes).
std::string Garage(int tanker, int paint) {
    std::string s =
        "pref int Consent 1\nlaunch\nload 1\nframes 1\ncall MainMenuScript.PlayButton\nframes 1\n";
    for (int i = 0; i < tanker; ++i) s += "call OilTankarSelectionUI.NextTankerButton\n";
    if (paint > 0) s += "call OilTankarSelectionUI.SelectColor0" + std::to_string(paint) + "\n";
    return s + "frames 60\n";
}

// The menu scene opened on a screen: `steps` are the calls that lead there from the main panel.
std::string Menu(const std::string& steps) {
    return "pref int Consent 1\nlaunch\nload 1\nframes 1\n" + steps + "frames 30\n";
}

std::vector<View> StandardViews() {
    std::vector<View> v;
    v.push_back({"consent.png", "launch\nframes 10\n"});
    v.push_back({"menu.png", "pref int Consent 1\nlaunch\nload 1\nframes 30\n"});
    v.push_back(
        {"modes.png",
         Menu("call MainMenuScript.PlayButton\nframes 1\ncall OilTankarSelectionUI.SelectCarButton\n")});
    v.push_back({"levels.png",
                 Menu("call MainMenuScript.PlayButton\nframes 1\ncall OilTankarSelectionUI.SelectCarButton\n"
                      "frames 1\ncall ModeSelection.Mode1Button\n")});
    for (int t = 0; t < 5; ++t) v.push_back({"garage-tanker" + std::to_string(t) + ".png", Garage(t, 0)});
    v.push_back({"garage-paint-red.png", Garage(2, 2)});
    v.push_back({"garage-paint-blue.png", Garage(2, 3)});
    v.push_back({"city.png", Level(3, 1, "autopilot") + "seconds 22\n"});
    v.push_back({"city-trailer.png", Level(5, 2, "autopilot") +
                                         "until LevelFiveScript.OilTankarAttached.active == true max 30000\n"
                                         "seconds 14\n"});
    v.push_back({"reversing-trailer.png", Level(26, 3) + "frames 30\ndrive -1 0 300\n"});
    v.push_back(
        {"station-filling.png", Level(3, 4, "autopilot") +
                                    "until FinalColliderScript.FillingBarCounter.text != \"0\" max 30000\n"
                                    "frames 20\n"});
    v.push_back({"refinery.png", Level(4, 0) + "place Tanker0 20 0.5 -70 180\nframes 40\n"});
    v.push_back({"offroad.png", Level(27, 3, "autopilot") + "seconds 18\n"});
    v.push_back({"offroad-track.png", Level(27, 3, "autopilot") + "seconds 45\n"});
    v.push_back({"gate.png", Level(4, 1) + "place Tanker1 100 0.5 -8 180\nframes 20\ndrive 1 0 75\n"});
    v.push_back({"cab-view.png", Level(3, 2) + "call CameraViewSwitch.CycleCameraView\ndrive 0.6 0 60\n"});
    // On the station's slip road, its beacon ahead.
    v.push_back({"beacon.png", Level(2, 1) + "frames 40\nplace Tanker1 236 0.5 204 124\nframes 30\n"});
    v.push_back(
        {"settings.png",
         "pref int Consent 1\nlaunch\nload 1\nframes 5\ncall SettingsScript.OpenSettings\nframes 5\n"});
    v.push_back(
        {"high-view.png", Level(3, 3) +
                              "call CameraViewSwitch.CycleCameraView\ncall CameraViewSwitch.CycleCameraView\n"
                              "drive 0.6 0 60\n"});
    v.push_back({"braking.png", Level(3, 0) + "frames 10\ndrive 1 0 150\ndrive -1 0 45\n"});
    v.push_back({"junction.png", Level(3, 0) + "place Tanker0 203 0.5 150 0\nframes 10\ndrive 0.6 0 60\n"});
    // Coming up to the signed crossing at (200, 100), its walker already in sight.
    v.push_back({"crossing.png", Level(3, 0) + "place Tanker0 203.5 0.5 50 0\nframes 10\ndrive 0.5 0 60\n"});
    // Down a street of the grid, cars parked in the strips along both kerbs and the traffic passing.
    v.push_back(
        {"parked-cars.png", Level(3, 0) + "place Tanker0 12 0.5 198 90\nframes 10\ndrive 0.5 0 60\n"});
    v.push_back(
        {"level-complete.png",
         Level(2, 0, "autopilot") + "until pref.int.LEVEL02 == 1 max 30000\nautopilot off\nseconds 4\n"});
    v.push_back({"objective.png",
                 "pref int Tutorial 1\npref int Consent 1\nlaunch\npref int LeveL 3\nload 2\nframes 5\n"});
    v.push_back({"pause.png", Level(3, 0) + "frames 5\ncall General.PauseButton\nframes 5\n"});
    v.push_back({"steering-wheel.png", Level(3, 0) + "call General.SteerControl\nframes 5\n"});
    return v;
}

// Every standard view at each shape.
std::vector<View> Views() {
    std::vector<View> out;
    for (const Shape& shape : kShapes)
        for (View v : StandardViews()) {
            v.file.insert(v.file.size() - 4, shape.suffix);
            v.width = shape.width;
            v.height = shape.height;
            v.density = shape.density;
            out.push_back(std::move(v));
        }
    return out;
}

// Runs a view's script on a fresh install and draws the frame it ends on; false after saying why.
bool Render(const View& view, const fs::path& dir, hm::frontend::SceneDrawer& drawer, int width, int height) {
    const fs::path data = fs::temp_directory_path() / ("haulmark-gallery-" + std::to_string(getpid()));
    fs::remove_all(data);
    bool ok = true;
    {
        hm::runtime::Runtime rt({data.string(), false, true});
        // The rig's smoke, dust and marks follow it through the set-up, as in the window.
        hm::frontend::VehicleEffects effects;
        rt.AddFrameHook([&] { effects.Update(hm::frontend::RenderPresetFor(rt.settings().qualityPreset)); });
        std::ostringstream out, err;
        const int status = hm::scenario::RunScriptText(rt, view.script, view.file, out, err);
        if (status != hm::scenario::kPassed) {
            std::fprintf(stderr, "haulmark-gallery: %s: the set-up failed:\n%s%s", view.file.c_str(),
                         out.str().c_str(), err.str().c_str());
            ok = false;
        }
        const hm::frontend::SceneFrame frame =
            hm::frontend::CollectScene(rt, hm::frontend::UiSpace::For({width, height, {}, view.density}));
        drawer.Draw(frame, &effects.particles());
        std::string error;
        const hm::frontend::Image image = hm::frontend::ReadFramebuffer(width, height);
        if (!hm::frontend::WritePng((dir / view.file).string(), image, &error)) {
            std::fprintf(stderr, "haulmark-gallery: %s\n", error.c_str());
            ok = false;
        }
        rt.QuitApp();
    }
    fs::remove_all(data);
    return ok;
}

// Draws one view in a window of its own; the exit status of its process.
int RenderAlone(const View& view, const fs::path& dir) {
    hm::frontend::WindowOptions options;
    options.width = view.width;
    options.height = view.height;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    std::unique_ptr<hm::frontend::Window> window = hm::frontend::Window::Create(options, &error);
    hm::frontend::Renderer3D renderer;
    hm::frontend::UiRenderer ui;
    if (!window || !renderer.Init(&error) || !ui.Init(&error)) {
        std::fprintf(stderr, "haulmark-gallery: no window (%s)\n", error.c_str());
        return 1;
    }
    hm::frontend::SceneDrawer drawer(renderer, ui);
    return Render(view, dir, drawer, window->DrawableWidth(), window->DrawableHeight()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: haulmark-gallery DIR [VIEW.png...]\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code made;
    fs::create_directories(dir, made);
    const std::vector<std::string> only(argv + 2, argv + argc);
    int failed = 0;
    for (const View& view : Views()) {
        if (!only.empty() && std::find(only.begin(), only.end(), view.file) == only.end()) continue;
        // Each view plays in a process of its own: a fresh install, as a player's first run is.
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) _exit(RenderAlone(view, dir));
        int status = 1;
        const bool ok =
            child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::printf("%s %s\n", ok ? "wrote" : "FAILED", (dir / view.file).c_str());
        std::fflush(stdout);
        failed += ok ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}
